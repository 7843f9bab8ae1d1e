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

