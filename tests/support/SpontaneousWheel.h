#pragma once
// A turn of the mouse wheel over a widget, delivered as the platform delivers it: to the widget's
// window, which passes it on to the widget under the pointer and may move the focus there.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

inline void TurnWheelOver(QWidget* Widget, int Delta = -120) {
    QWidget* window = Widget->window();
    const QPointF at = Widget->mapTo(window, Widget->rect().center());
    QWheelEvent wheel(at, window->mapToGlobal(at), {}, {0, Delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::sendEvent(window->windowHandle(), &wheel);
}
