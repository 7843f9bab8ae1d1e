/*
 * Picks between a stored replacement and the desktop's settings, then turns the chosen delay and
 * speed into milliseconds. Both sources pass through the same clamp before they are used. The
 * replacement is one process-wide value kept without locking, and while it is set the desktop is
 * not asked at all.
 */
#include "platform/KeyboardRepeat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MaxDelay = 3;
constexpr int MaxSpeed = 31;

std::optional<TKeyboardRepeatSettings> Replacement;

TKeyboardRepeatSettings Clamped(TKeyboardRepeatSettings settings) {
    return {std::clamp(settings.Delay, 0, MaxDelay), std::clamp(settings.Speed, 0, MaxSpeed)};
}

TKeyboardRepeatSettings CurrentSettings() {
    return Replacement ? *Replacement : Clamped(DesktopKeyboardRepeatSettings());
}

} // namespace

int KeyboardDelaySetting() {
    return CurrentSettings().Delay;
}

int KeyboardSpeedSetting() {
    return CurrentSettings().Speed;
}

void SetKeyboardRepeatSettings(int delay, int speed) {
    Replacement = Clamped({delay, speed});
}

void ClearKeyboardRepeatSettings() {
    Replacement.reset();
}

int KeyboardSpeedForRate(int RepeatsPerSecond) {
    if (RepeatsPerSecond <= 0)
        return DefaultKeyboardRepeatSettings.Speed;
    // Speed s repeats every 400 - 12 s milliseconds.
    const double speed = (400.0 - 1000.0 / RepeatsPerSecond) / 12.0;
    // Ten repeats per second is an interval of 100 ms, so (400 - 100) / 12 gives speed 25. Two per
    // second gives about -8.3 and is clamped to 0.
    return std::clamp(static_cast<int>(std::lround(speed)), 0, MaxSpeed);
}

TKeyboardRepeatTiming KeyboardRepeatTiming(int delay, int speed) {
    const TKeyboardRepeatSettings settings = Clamped({delay, speed});
    return {(settings.Delay + 1) * 250, 400 - 12 * settings.Speed};
}

TKeyboardRepeatTiming CurrentKeyboardRepeatTiming() {
    const TKeyboardRepeatSettings settings = CurrentSettings();
    return KeyboardRepeatTiming(settings.Delay, settings.Speed);
}
