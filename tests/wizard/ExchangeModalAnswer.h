#pragma once
// Answers a modal dialog that the code under test is about to open: queued before the action, run once
// the dialog is on screen, and a failure (not a hang) when it never appears.

#include "tests/support/ModalWait.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template <class Dialog> void AnswerModal(std::function<void(Dialog&)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog =
            qobject_cast<Dialog*>(WaitForTopLevel(QString::fromLatin1(Dialog::staticMetaObject.className())));
        if (!dialog) {
            ADD_FAILURE() << Dialog::staticMetaObject.className() << " did not appear; "
                          << DescribeWindows().toStdString();
            return;
        }
        answer(*dialog);
    });
}

// The offscreen platform warns whenever a shown window's size hints change, which Qt's own file dialog
// does while it lays itself out; that one warning is the platform's, not the code's.
class TOffscreenSizeHintWarningIgnored final {
public:
    TOffscreenSizeHintWarningIgnored() : FPrevious(qInstallMessageHandler(&Filter)) {
        Previous() = FPrevious;
    }
    ~TOffscreenSizeHintWarningIgnored() { qInstallMessageHandler(FPrevious); }
    TOffscreenSizeHintWarningIgnored(const TOffscreenSizeHintWarningIgnored&) = delete;
    TOffscreenSizeHintWarningIgnored& operator=(const TOffscreenSizeHintWarningIgnored&) = delete;

private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
            return;
        if (Previous())
            Previous()(type, context, message);
    }

    QtMessageHandler FPrevious;
};
