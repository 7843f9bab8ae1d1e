# Cross-building for Windows: the header-only and source-only libraries of the build machine's own
# packages, without letting its system headers into the cross compile.

set(virda_cross_include ${CMAKE_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${virda_cross_include})
if(NOT EXISTS ${virda_cross_include}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${virda_cross_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${virda_cross_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The runtime DLLs of the cross compiler, for programs run from the build folder.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE virda_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(virda_compiler_runtime_dir ${virda_libstdcxx} DIRECTORY)
file(GLOB virda_compiler_runtime ${virda_compiler_runtime_dir}/libstdc++-6.dll
    ${virda_compiler_runtime_dir}/libgcc_s_*.dll)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
    OUTPUT_VARIABLE virda_target_triple OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(virda_winpthread libwinpthread-1.dll PATHS /usr/${virda_target_triple}/lib NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND virda_compiler_runtime ${virda_winpthread})
