#include "platform/KeyboardRepeat.h"

#include <QGuiApplication>
#include <QStyleHints>

// Qt tells the desktop's repeat rate but has no word for the delay before it, which keeps Windows'
// default. Before the application exists the platform cannot be asked.
TKeyboardRepeatSettings DesktopKeyboardRepeatSettings() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return DefaultKeyboardRepeatSettings;
    return {DefaultKeyboardRepeatSettings.Delay,
            KeyboardSpeedForRate(QGuiApplication::styleHints()->keyboardAutoRepeatRate())};
}
