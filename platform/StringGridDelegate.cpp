#include "platform/StringGridDelegate.h"

#include "platform/StringGrid.h"

#include <QLineEdit>
#include <QPainter>

TStringGridDelegate::TStringGridDelegate(TStringGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

void TStringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool fixed = FGrid->IsFixedCell(index.column(), index.row());
    if (fixed) {
        painter->save();
        painter->fillRect(option.rect, option.palette.button());
        painter->setFont(option.font);
        painter->setPen(option.palette.buttonText().color());
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }

    const TGridOptions options = FGrid->Options();
    const bool vertical = options & (fixed ? goFixedVertLine : goVertLine);
    const bool horizontal = options & (fixed ? goFixedHorzLine : goHorzLine);
    if (!vertical && !horizontal)
        return;
    painter->save();
    painter->setPen(QPen(option.palette.mid().color(), 1));
    const QRect r = option.rect;
    if (vertical)
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    if (horizontal)
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QWidget* TStringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    FGrid->EditorCreated(editor, index);
    return editor;
}

void TStringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        FGrid->LoadEditor(edit, FGrid->Cells(index.column(), index.row()));
}

// The cell follows every user edit already; a commit that Qt makes on its own changes nothing.
void TStringGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
