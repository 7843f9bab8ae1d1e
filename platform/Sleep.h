#pragma once
// Pausing the calling thread, replaceable so that tests see the pause asked for instead of waiting.

#include <functional>

using TSleepFunction = std::function<void(int Milliseconds)>;

void Sleep(int Milliseconds);

// Makes Function do every later pause and returns the one it replaces; an empty function brings
// back the real pause.
TSleepFunction SetSleepFunction(TSleepFunction Function);
