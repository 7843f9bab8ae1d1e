#pragma once
// What the library's entry points do on every system; each system's file adds its own load hooks
// and the exported WizardShow.

#include "platform/automation/OleVariant.h"

class QFont;

// Nothing at load or unload time reports an error, and no exception may leave the loader's call.
void LibraryLoaded() noexcept;
void LibraryUnloaded() noexcept;

// The exported WizardShow's work. A failure travels on to the host as a C++ exception derived from
// std::exception, as the host expects.
void ShowWizardForHost(bool ReadOnly, const QFont* Font, OleVariant& Driver);
