#pragma once
// Waits with a time-out for the window a GUI test expects; when it does not come, the test fails with
// the focus widget and the active modal window named.

#include <QString>

class QWidget;

inline constexpr int ModalWaitTimeoutMs = 5000;

// The active modal widget once it is visible and the active window, or null after a failure.
QWidget* WaitForActiveModal(int TimeoutMs = ModalWaitTimeoutMs);
// A visible top-level widget whose class (or a base class) or objectName is Name, or null after a failure.
QWidget* WaitForTopLevel(const QString& Name, int TimeoutMs = ModalWaitTimeoutMs);
// "focus: ..., active modal window: ..., active window: ..." for failure messages.
QString DescribeWindows();
