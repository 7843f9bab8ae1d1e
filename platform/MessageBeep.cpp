/*
 * Tells the observer, if one is set, the requested type and then beeps through Qt regardless, so
 * an observer does not silence the sound.
 */
#include "platform/MessageBeep.h"

#include <QApplication>

namespace {

std::function<void(unsigned)>& CurrentObserver() {
    static std::function<void(unsigned)> observer;
    return observer;
}

} // namespace

void MessageBeep(unsigned Type) {
    if (CurrentObserver())
        CurrentObserver()(Type);
    QApplication::beep();
}

void SetMessageBeepObserver(std::function<void(unsigned Type)> Observer) {
    CurrentObserver() = std::move(Observer);
}
