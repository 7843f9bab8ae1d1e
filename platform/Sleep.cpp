/*
 * Sends each pause to the installed function, or to QThread when there is none. The returned
 * former function lets a caller restore it afterwards.
 */
#include "platform/Sleep.h"

#include <QThread>
#include <utility>

namespace {

TSleepFunction& SleepFunction() {
    static TSleepFunction function;
    return function;
}

} // namespace

void Sleep(int Milliseconds) {
    if (SleepFunction())
        SleepFunction()(Milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

TSleepFunction SetSleepFunction(TSleepFunction Function) {
    return std::exchange(SleepFunction(), std::move(Function));
}
