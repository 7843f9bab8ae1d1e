/*
 * Arranges the children of a widget by edge. AlignControl finds or creates the parent's layout and
 * appends the control to its list, whose order is the stacking order. Each setGeometry call first
 * stacks the top-aligned items, then gives the remaining height to the client-aligned ones,
 * whatever their place in the list.
 */
#include "wizard/Wizard_Align.h"

#include <QWidget>

void AlignControl(QWidget* Control, TAlign Align) {
    QWidget* parent = Control->parentWidget();
    auto* layout = qobject_cast<TAlignLayout*>(parent->layout());
    if (!layout)
        layout = new TAlignLayout(parent);
    layout->AddControl(Control, Align);
}

TAlignLayout::TAlignLayout(QWidget* Parent) : QLayout(Parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout() {
    // The layout owns the items but not the widgets in them, which belong to their parent.
    for (const TAlignedItem& aligned : FItems)
        delete aligned.Item;
}

void TAlignLayout::AddControl(QWidget* Control, TAlign Align) {
    addChildWidget(Control);
    FItems.append({new QWidgetItem(Control), Align});
    invalidate();
}

void TAlignLayout::addItem(QLayoutItem* Item) {
    FItems.append({Item, TAlign::alClient});
}

int TAlignLayout::count() const {
    return static_cast<int>(FItems.size());
}

QLayoutItem* TAlignLayout::itemAt(int Index) const {
    return Index >= 0 && Index < FItems.size() ? FItems[Index].Item : nullptr;
}

QLayoutItem* TAlignLayout::takeAt(int Index) {
    return Index >= 0 && Index < FItems.size() ? FItems.takeAt(Index).Item : nullptr;
}

QSize TAlignLayout::sizeHint() const {
    // The parents are sized by their own parents; the aligned controls do not ask for room.
    return QSize(0, 0);
}

void TAlignLayout::setGeometry(const QRect& Rect) {
    QLayout::setGeometry(Rect);
    int top = Rect.top();
    for (const TAlignedItem& aligned : FItems) {
        if (aligned.Align != TAlign::alTop)
            continue;
        // The widget's current height is kept, not a size hint, so it must be set beforehand.
        const int height = aligned.Item->widget() ? aligned.Item->widget()->height() : 0;
        aligned.Item->setGeometry(QRect(Rect.left(), top, Rect.width(), height));
        top += height;
    }
    // QRect's bottom is inclusive: with rows 0 to 99 and top at 30, 99 + 1 - 30 = 70 remain.
    for (const TAlignedItem& aligned : FItems)
        if (aligned.Align == TAlign::alClient)
            aligned.Item->setGeometry(
                QRect(Rect.left(), top, Rect.width(), std::max(0, Rect.bottom() + 1 - top)));
}
