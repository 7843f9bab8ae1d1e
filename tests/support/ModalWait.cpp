/*
 * Both waits poll a condition through QTest::qWaitFor, which keeps processing events, so the
 * expected window can open and become active meanwhile. The polling lambda writes its find into a
 * local of the enclosing function, which is then returned. On a time-out that local is null and a
 * non-fatal test failure is recorded, so callers must check the result before they use it.
 */
#include "tests/support/ModalWait.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString Describe(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("none");
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QLatin1String(widget->metaObject()->className()));
}

// The object name is tried first, then the class names from the widget's own class upwards, so
// "QDialog" also matches a widget of a class derived from QDialog.
bool Matches(const QWidget* widget, const QString& name) {
    if (widget->objectName() == name)
        return true;
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass())
        if (QLatin1String(meta->className()) == name)
            return true;
    return false;
}

} // namespace

QString DescribeWindows() {
    return QStringLiteral("focus: %1, active modal window: %2, active window: %3")
        .arg(Describe(QApplication::focusWidget()), Describe(QApplication::activeModalWidget()),
             Describe(QApplication::activeWindow()));
}

QWidget* WaitForActiveModal(int TimeoutMs) {
    QWidget* found = nullptr;
    const bool appeared = QTest::qWaitFor(
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Assigned afresh on each poll, so a modal window that was seen but not yet active is
            // not left behind as the result.
            found = modal && modal->isVisible() && QApplication::activeWindow() == modal ? modal : nullptr;
            return found != nullptr;
        },
        TimeoutMs);
    if (!appeared)
        ADD_FAILURE() << "no active modal window within " << TimeoutMs << " ms; "
                      << DescribeWindows().toStdString();
    return found;
}

QWidget* WaitForTopLevel(const QString& Name, int TimeoutMs) {
    QWidget* found = nullptr;
    const bool appeared = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && Matches(widget, Name)) {
                    found = widget;
                    return true;
                }
            return false;
        },
        TimeoutMs);
    if (!appeared)
        ADD_FAILURE() << "no visible top-level " << Name.toStdString() << " within " << TimeoutMs << " ms; "
                      << DescribeWindows().toStdString();
    return found;
}
