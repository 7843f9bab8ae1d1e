/*
 * Runs the start-up steps in a fixed order and releases them at unload, putting off the
 * window-dependent steps while no QGuiApplication exists. The shared state links the calls:
 * WaitingForApplication lets CompleteStartup do the rest, and Done tells FinalizeModules that
 * there is something to release.
 */
#include "wizard/Wizard_Startup.h"

#include "components/RymEditButtons.h"
#include "components/RymFormUtils.h"
#include "platform/LogFolder.h"

#include <QGuiApplication>

namespace {

enum class TUiStartup { NotStarted, WaitingForApplication, Done };

TUiStartup& UiStartup() {
    static TUiStartup state = TUiStartup::NotStarted;
    return state;
}

bool ApplicationExists() {
    // A plain QCoreApplication fails this cast and counts as no application.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void StartWindowUtilities() {
    InitializeFormUtilities();
    InitializeModalFormFont();
}

void StartEditControls() {
    InitializeEditButtons();
}

} // namespace

void StartupModules() {
    if (!ApplicationExists()) {
        // CompleteStartup does not repeat this step.
        InitLogPath();
        UiStartup() = TUiStartup::WaitingForApplication;
        return;
    }
    StartWindowUtilities();
    InitLogPath();
    StartEditControls();
    UiStartup() = TUiStartup::Done;
}

void CompleteStartup() {
    if (UiStartup() != TUiStartup::WaitingForApplication || !ApplicationExists())
        return;
    StartWindowUtilities();
    StartEditControls();
    UiStartup() = TUiStartup::Done;
}

void FinalizeModules() {
    if (UiStartup() == TUiStartup::Done) {
        FinalizeEditButtons();
        FinalizeModalFormFont();
    }
    UiStartup() = TUiStartup::NotStarted;
}
