#pragma once
// The library's load-time work, run in the modules' dependency order, and its release at unload.

// Runs when the library loads. The work that needs the host's QApplication (work area, common font,
// edit buttons' timer) waits for WizardShow when the library is loaded before the application exists.
void StartupModules();
// Does the waiting part of the start-up once a QApplication exists; nothing when it is done already.
void CompleteStartup();
// Runs when the library unloads: releases in reverse order what the start-up created.
void FinalizeModules();
