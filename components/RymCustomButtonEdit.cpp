/*
 * Lays out the child buttons whenever the edit's size or font changes, and adjusts the text
 * selection as the focus comes and goes. Each handler lets QLineEdit do its own work first.
 */
#include "components/RymCustomButtonEdit.h"

#include "components/RymEditButtons.h"
#include "platform/ExceptionDisplay.h"

#include <QFocusEvent>

TRymCustomButtonEdit::TRymCustomButtonEdit(QWidget* parent) : QLineEdit(parent) {}

void TRymCustomButtonEdit::UpdateButtonLayout() {
    // Counted from the client area's left edge. In an edit 100 by 20, x starts at 96 and the side
    // is 16, so two buttons land at 82 and 66 and the text margin is 32.
    int x = width() - 2 * ClientInset;
    int total = 0;
    const QList<TRymEditButtonCustom*> buttons =
        findChildren<TRymEditButtonCustom*>(Qt::FindDirectChildrenOnly);
    // Walked backwards, so the last child in the list sits rightmost.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        TRymEditButtonCustom* button = *it;
        // isVisible would be false for every button until the edit itself is shown.
        if (button->isHidden())
            continue;
        const int side = height() - 2 * ClientInset;
        x -= side;
        button->setGeometry(ClientInset + x, ClientInset, side, side);
        total += button->width();
    }
    setTextMargins(0, 0, total, 0);
}

void TRymCustomButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    Guarded([&] { UpdateButtonLayout(); });
}

void TRymCustomButtonEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Guarded([&] { UpdateButtonLayout(); });
}

void TRymCustomButtonEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the caret; every other way in selects everything.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TRymCustomButtonEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu does not take the focus away from the text it works on.
    if (event->reason() != Qt::PopupFocusReason)
        deselect();
}
