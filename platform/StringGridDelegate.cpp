#include "platform/StringGridDelegate.h"

#include "platform/StringGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// The framework's grid draws a cell's text this far from the cell's left edge, one line centred in
// the cell's height; the editor shows its text at the same place.
constexpr int CellTextLeft = 2;
// QLineEdit draws its text this far inside its contents, left and (aligned to the top) top.
constexpr int LineEditTextLeft = 2;
constexpr int LineEditTextTop = 1;

int CellTextTop(const QRect& Cell, const QFontMetrics& Metrics) {
    return (Cell.height() - Metrics.height()) / 2;
}

void DrawCellText(QPainter* Painter, const QRect& Cell, const QFont& Font, const QColor& Colour,
                  const QString& Text) {
    const QFontMetrics metrics(Font);
    Painter->save();
    Painter->setClipRect(Cell, Qt::IntersectClip);
    Painter->setFont(Font);
    Painter->setPen(Colour);
    Painter->drawText(Cell.left() + CellTextLeft, Cell.top() + CellTextTop(Cell, metrics) + metrics.ascent(),
                      Text);
    Painter->restore();
}

} // namespace

TStringGridDelegate::TStringGridDelegate(TStringGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

void TStringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool fixed = FGrid->IsFixedCell(index.column(), index.row());
    if (fixed) {
        painter->fillRect(option.rect, FGrid->palette().button());
        // Not the cell's own palette group: that is the disabled one (fixed cells take no input), grey on
        // grey.
        DrawCellText(painter, option.rect, option.font, FGrid->palette().windowText().color(),
                     index.data().toString());
    } else {
        // The style draws the face, selection and focus; the text goes where the editor shows it.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : item.state & QStyle::State_Active   ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const QPalette::ColorRole role =
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        DrawCellText(painter, option.rect, item.font, item.palette.color(group, role), text);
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
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edit->setTextMargins(CellTextLeft - LineEditTextLeft,
                         std::max(CellTextTop(cell, QFontMetrics(option.font)) - LineEditTextTop, 0), 0, 0);
}

// The cell follows every user edit already; a commit that Qt makes on its own changes nothing.
void TStringGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
