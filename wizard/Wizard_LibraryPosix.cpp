// The library's only export and its load and unload hooks as the ELF loader runs them.

#include "wizard/Wizard_Library.h"

namespace {

__attribute__((constructor)) void Loaded() {
    LibraryLoaded();
}

__attribute__((destructor)) void Unloaded() {
    LibraryUnloaded();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void WizardShow(bool ReadOnly, const QFont* Font,
                                                                  OleVariant& Driver) {
    ShowWizardForHost(ReadOnly, Font, Driver);
}
