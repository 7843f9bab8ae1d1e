// The library's only export and its load and unload hooks. A failure of WizardShow travels on to the
// host as a C++ exception derived from std::exception, as the host expects.

#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"
#include "wizard/Wizard_Startup.h"
#include "wizard/Wizard_Translations.h"

namespace {

// Nothing at load or unload time reports an error, and no exception may leave the loader's call.
__attribute__((constructor)) void LibraryLoaded() {
    try {
        StartupModules();
    } catch (...) {
    }
}

__attribute__((destructor)) void LibraryUnloaded() {
    try {
        FinalizeModules();
    } catch (...) {
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void WizardShow(bool ReadOnly, const QFont* Font,
                                                                  OleVariant& Driver) {
    CompleteStartup();
    const TQtTranslations translations;
    WizardShowImpl(ReadOnly, Font, Driver);
}
