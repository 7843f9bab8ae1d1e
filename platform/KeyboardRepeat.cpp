#include "platform/KeyboardRepeat.h"

#include <algorithm>

namespace {

constexpr int MaxDelay = 3;
constexpr int MaxSpeed = 31;

int Delay = 1;
int Speed = MaxSpeed;

} // namespace

int KeyboardDelaySetting() {
    return Delay;
}

int KeyboardSpeedSetting() {
    return Speed;
}

void SetKeyboardRepeatSettings(int delay, int speed) {
    Delay = std::clamp(delay, 0, MaxDelay);
    Speed = std::clamp(speed, 0, MaxSpeed);
}

TKeyboardRepeatTiming KeyboardRepeatTiming(int delay, int speed) {
    delay = std::clamp(delay, 0, MaxDelay);
    speed = std::clamp(speed, 0, MaxSpeed);
    return {(delay + 1) * 250, 400 - 12 * speed};
}

TKeyboardRepeatTiming CurrentKeyboardRepeatTiming() {
    return KeyboardRepeatTiming(Delay, Speed);
}
