#include "wizard/Wizard_Library.h"

#include "platform/automation/DispatchIdCache.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"
#include "wizard/Wizard_Startup.h"
#include "wizard/Wizard_Translations.h"

void LibraryLoaded() noexcept {
    try {
        StartupModules();
    } catch (...) {
    }
}

void LibraryUnloaded() noexcept {
    try {
        FinalizeModules();
    } catch (...) {
    }
}

void ShowWizardForHost(bool ReadOnly, const QFont* Font, OleVariant& Driver) {
    CompleteStartup();
    const TQtTranslations translations;
    // The host's driver outlives the call, so its member identifiers can be kept for the call's length.
    const TDispatchIdCache memberIds(Driver);
    WizardShowImpl(ReadOnly, Font, Driver);
}
