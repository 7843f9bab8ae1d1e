#include "wizard/Wizard_Library.h"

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
    WizardShowImpl(ReadOnly, Font, Driver);
}
