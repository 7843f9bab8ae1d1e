#pragma once
// The desktop's keyboard repeat settings in Windows' terms (delay 0..3, speed 0..31) and the timing
// they stand for.

struct TKeyboardRepeatSettings final {
    int Delay; // 0..3: 250 to 1000 ms before the first repeat
    int Speed; // 0..31: 400 down to 28 ms between repeats
};

// Windows' defaults, for a desktop that does not say.
inline constexpr TKeyboardRepeatSettings DefaultKeyboardRepeatSettings{1, 31};

// What the desktop is set to now; each system has its own way of asking.
TKeyboardRepeatSettings DesktopKeyboardRepeatSettings();

// The desktop's settings, or the ones a test set in their place.
int KeyboardDelaySetting();
int KeyboardSpeedSetting();

// Stands in for the desktop's settings until cleared; values outside 0..3 and 0..31 are clamped into them.
void SetKeyboardRepeatSettings(int delay, int speed);
void ClearKeyboardRepeatSettings();

// The speed whose repeat interval comes nearest to a rate in repeats per second; the default speed
// when the rate is not positive.
int KeyboardSpeedForRate(int RepeatsPerSecond);

struct TKeyboardRepeatTiming final {
    int InitialDelay;   // milliseconds from the press to the first repeat
    int RepeatInterval; // milliseconds between later repeats
};

// Delay 0..3 gives 250..1000 ms, speed 0..31 gives 400 down to 28 ms.
TKeyboardRepeatTiming KeyboardRepeatTiming(int delay, int speed);
TKeyboardRepeatTiming CurrentKeyboardRepeatTiming();
