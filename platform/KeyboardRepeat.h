#pragma once
// The system's keyboard repeat settings (delay 0..3, speed 0..31) and the timing they stand for.

// Linux has no such settings: they start at Windows' defaults, delay 1 and speed 31.
int KeyboardDelaySetting();
int KeyboardSpeedSetting();

// Values outside 0..3 and 0..31 are clamped into them.
void SetKeyboardRepeatSettings(int delay, int speed);

struct TKeyboardRepeatTiming final {
    int InitialDelay;   // milliseconds from the press to the first repeat
    int RepeatInterval; // milliseconds between later repeats
};

// Delay 0..3 gives 250..1000 ms, speed 0..31 gives 400 down to 28 ms.
TKeyboardRepeatTiming KeyboardRepeatTiming(int delay, int speed);
TKeyboardRepeatTiming CurrentKeyboardRepeatTiming();
