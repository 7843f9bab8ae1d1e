#include "components/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace {

bool IsKeyEvent(QEvent::Type Type) {
    return Type == QEvent::KeyPress || Type == QEvent::KeyRelease;
}

// Everything by which the operator changes a control; painting, focus and hover still happen.
bool IsOperatorInput(QEvent::Type Type) {
    switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return IsKeyEvent(Type);
    }
}

} // namespace

TInputBlocker::TInputBlocker(QObject* Parent) : QObject(Parent) {
    // Controls created inside a blocked one later (a grid's cell editor) are covered without
    // being known here.
    qApp->installEventFilter(this);
}

TInputBlocker::~TInputBlocker() {
    qApp->removeEventFilter(this);
    for (const TBlocked& blocked : FBlocked)
        if (blocked.Control)
            blocked.Control->setAttribute(Qt::WA_TransparentForMouseEvents, blocked.WasTransparentForMouse);
}

void TInputBlocker::Block(QWidget* Control) {
    if (IsBlockedItself(Control))
        return;
    FBlocked.push_back({Control, Control->testAttribute(Qt::WA_TransparentForMouseEvents)});
    // A click then lands on the control around, so it neither reaches a blocked control nor gives
    // it the focus (Qt gives the click focus before any event filter sees the click).
    Control->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TInputBlocker::Unblock(QWidget* Control) {
    const auto found = std::find_if(FBlocked.begin(), FBlocked.end(),
                                    [&](const TBlocked& blocked) { return blocked.Control == Control; });
    if (found == FBlocked.end())
        return;
    Control->setAttribute(Qt::WA_TransparentForMouseEvents, found->WasTransparentForMouse);
    FBlocked.erase(found);
}

bool TInputBlocker::IsBlockedItself(const QWidget* Control) const {
    return std::any_of(FBlocked.begin(), FBlocked.end(),
                       [&](const TBlocked& blocked) { return blocked.Control == Control; });
}

bool TInputBlocker::IsBlocked(const QWidget* Control) const {
    for (const QWidget* widget = Control; widget; widget = widget->parentWidget())
        if (IsBlockedItself(widget))
            return true;
    return false;
}

QWidget* TInputBlocker::NearestUnblocked(QWidget* Control) const {
    QWidget* nearest = Control;
    for (QWidget* widget = Control; widget; widget = widget->parentWidget())
        if (IsBlockedItself(widget))
            nearest = widget->parentWidget();
    return nearest;
}

bool TInputBlocker::eventFilter(QObject* Watched, QEvent* Event) {
    if (FBlocked.empty() || !IsOperatorInput(Event->type()) || !Watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(Watched);
    if (!IsBlocked(control))
        return false;
    if (IsKeyEvent(Event->type())) {
        if (QWidget* outside = NearestUnblocked(control))
            QCoreApplication::sendEvent(outside, Event);
        // Handled here: Qt would otherwise offer the key to each blocked parent in turn.
        Event->accept();
        return true;
    }
    // Refused, not handled: a drag learns that nothing here takes its data.
    Event->ignore();
    return true;
}
