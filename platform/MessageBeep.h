#pragma once
// The system sound that goes with a message box's icon kind.

#include <functional>

// Plays the sound for the icon bits (0x10 error ... 0x40 information, 0 the plain beep). Qt has one
// sound for all kinds.
void MessageBeep(unsigned Type);

// Sees every sound played; tests count them. An empty function removes the observer.
void SetMessageBeepObserver(std::function<void(unsigned Type)> Observer);
