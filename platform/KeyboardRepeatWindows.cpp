/*
 * Asks Windows for delay and speed separately, so a failed query falls back to its own default
 * without discarding the other answer. Values return unclamped; CurrentSettings clamps them.
 */
#include "platform/KeyboardRepeat.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

TKeyboardRepeatSettings DesktopKeyboardRepeatSettings() {
    int delay = DefaultKeyboardRepeatSettings.Delay;
    DWORD speed = static_cast<DWORD>(DefaultKeyboardRepeatSettings.Speed);
    if (!SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0))
        delay = DefaultKeyboardRepeatSettings.Delay;
    if (!SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0))
        speed = static_cast<DWORD>(DefaultKeyboardRepeatSettings.Speed);
    return {delay, static_cast<int>(speed)};
}
