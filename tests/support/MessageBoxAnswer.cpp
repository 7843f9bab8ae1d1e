/*
 * A 10 ms timer scans the top-level windows from whatever event loop is running, so a box that
 * blocks the test in its own loop still gets answered.
 */
#include "tests/support/MessageBoxAnswer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

TMessageBoxAnswer::TMessageBoxAnswer() {
    FPoll.setInterval(10);
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || widget->objectName() != QLatin1String("frmRymMessageBox"))
                continue;
            FTexts << widget->findChild<QLabel*>("lblText")->text();
            widget->findChild<QPushButton*>("btn1")->click();
        }
    });
    FPoll.start();
}
