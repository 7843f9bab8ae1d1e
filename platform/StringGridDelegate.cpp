#include "platform/StringGridDelegate.h"

#include "platform/StringGrid.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// QLineEdit draws its text this far inside its contents, left and top (with AlignTop).
constexpr int LineEditTextLeft = 2;
constexpr int LineEditTextTop = 1;

} // namespace

TStringGridDelegate::TStringGridDelegate(TStringGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

void TStringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool fixed = FGrid->IsFixedCell(index.column(), index.row());
    if (fixed) {
        painter->save();
        painter->fillRect(option.rect, FGrid->palette().button());
        painter->setFont(option.font);
        // The cell's own palette group is the disabled one (fixed cells take no input): grey on grey.
        painter->setPen(FGrid->palette().windowText().color());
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
    auto* editor = new TInplaceEdit(parent);
    FGrid->EditorCreated(editor, index);
    return editor;
}

void TStringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<TInplaceEdit*>(editor))
        edit->LoadText(FGrid->Cells(index.column(), index.row()));
}

// The editor covers the cell inside its grid lines and shows its text where the cell draws it.
void TStringGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    const TGridOptions options = FGrid->Options();
    const QRect cell = option.rect;
    editor->setGeometry(cell.adjusted(0, 0, options & goVertLine ? -1 : 0, options & goHorzLine ? -1 : 0));
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const QStyle* style = FGrid->style();
    const int cellTextLeft = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FGrid) + 1;
    const int cellTextTop = (cell.height() - QFontMetrics(option.font).height()) / 2;
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edit->setTextMargins(std::max(cellTextLeft - LineEditTextLeft, 0),
                         std::max(cellTextTop - LineEditTextTop, 0), 0, 0);
}

// The cell follows every user edit already; a commit that Qt makes on its own changes nothing.
void TStringGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
