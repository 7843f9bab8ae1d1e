# Test programs cross-built for Windows: GoogleTest from the build machine's own sources, the Qt and
# compiler DLLs and Qt's plugins beside the programs, and each program run under Wine with a Wine
# prefix of its own.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -w)
endforeach()

get_target_property(virda_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(virda_qt_bin ${virda_qt_core_dll} DIRECTORY)
get_filename_component(virda_qt_prefix ${virda_qt_bin} DIRECTORY)
set(virda_test_dir ${CMAKE_CURRENT_BINARY_DIR})
file(COPY ${virda_qt_bin}/Qt6Core.dll ${virda_qt_bin}/Qt6Gui.dll ${virda_qt_bin}/Qt6Widgets.dll
    ${virda_qt_bin}/Qt6Test.dll ${virda_compiler_runtime} DESTINATION ${virda_test_dir})
file(COPY ${virda_qt_prefix}/plugins/platforms ${virda_qt_prefix}/plugins/styles
    ${virda_qt_prefix}/plugins/imageformats DESTINATION ${virda_test_dir} PATTERN "*.debug" EXCLUDE)

# Qt's own Russian texts (the "qt" catalogue and the module catalogues it names), which the wizard
# loads from Qt's translations folder: the build machine's (they are the same on every system),
# found through a qt.conf beside the programs.
file(GLOB virda_qt_translations /usr/share/qt6/translations/qt*_ru.qm)
file(COPY ${virda_qt_translations} DESTINATION ${virda_test_dir}/translations)
file(WRITE ${virda_test_dir}/qt.conf "[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n")

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VIRDA_WINEARCH win64)
    find_program(VIRDA_WINE NAMES wine64 wine REQUIRED)
else()
    set(VIRDA_WINEARCH win32)
    find_program(VIRDA_WINE NAMES wine REQUIRED)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.in ${virda_test_dir}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(${CMAKE_SOURCE_DIR}/cmake/WineSkips.cmake)

# One CTest entry per program: each Wine start costs far more than a test.
function(virda_register_test_program target)
    set(command ${virda_test_dir}/wine-run $<TARGET_FILE:${target}>)
    if(virda_wine_skips_${target})
        list(JOIN virda_wine_skips_${target} ":" skips)
        list(APPEND command --gtest_filter=-${skips})
    endif()
    add_test(NAME ${target} COMMAND ${command})
    set_tests_properties(${target} PROPERTIES TIMEOUT 1200)
endfunction()
