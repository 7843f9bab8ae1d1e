// The library's only export (named by WizardShow.def) and its load and unload hooks.

#include "wizard/Wizard_Library.h"

#include <QFont>

namespace {

bool Started = false;

} // namespace

// Under the loader lock only kernel32 is safe to call: asking the shell for the log folder or
// touching Qt waits for the first WizardShow, and the release runs only when the host unloads the
// library (not at process exit, when Qt may be gone already).
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && Started && !reserved)
        LibraryUnloaded();
    return TRUE;
}

// The driver variant is the host's VARIANT; an OleVariant is one.
extern "C" void WizardShow(bool ReadOnly, const QFont* Font, VARIANT* Driver) {
    if (!Started) {
        LibraryLoaded();
        Started = true;
    }
    ShowWizardForHost(ReadOnly, Font, *reinterpret_cast<OleVariant*>(Driver));
}
