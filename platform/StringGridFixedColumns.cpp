/*
 * Mirrors the grid's leading columns in a second view that shares the grid's model and selection
 * model and lies over the left of its viewport. Follow copies widths, heights and position;
 * nothing here listens for changes to those sizes or to the fixed column count, so it has to run
 * again after them. Between calls the linked scroll bars keep the rows level.
 */
#include "platform/StringGridFixedColumns.h"

#include "platform/StringGrid.h"
#include "platform/StringGridDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

TStringGridFixedColumns::TStringGridFixedColumns(TStringGrid* Grid) : QTableView(Grid), FGrid(Grid) {
    setModel(Grid->model());
    setSelectionModel(Grid->selectionModel());
    // A delegate of its own: a shared one would let this view close the grid's editor.
    setItemDelegate(new TStringGridDelegate(Grid));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(Grid->verticalScrollMode());
    setShowGrid(false);
    setWordWrap(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Both ways: the wheel over the fixed columns scrolls the grid's rows too.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // The two links cannot loop forever, because a scroll bar emits valueChanged only when its
    // value really changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, Grid->verticalScrollBar(), &QScrollBar::setValue);
}

void TStringGridFixedColumns::Follow() {
    const int fixedCols = FGrid->FixedCols();
    int width = 0;
    for (int col = 0; col < FGrid->ColCount(); ++col) {
        setColumnHidden(col, col >= fixedCols);
        if (col < fixedCols) {
            setColumnWidth(col, FGrid->ColWidths(col));
            width += FGrid->ColWidths(col);
        }
    }
    // Must precede the row loop: setting the default also resizes existing rows, which would undo
    // their individual heights.
    verticalHeader()->setDefaultSectionSize(FGrid->DefaultRowHeight());
    for (int row = 0; row < FGrid->RowCount(); ++row)
        setRowHeight(row, FGrid->RowHeights(row));
    const QRect cells = FGrid->viewport()->geometry();
    // Fixed columns of 60 and 40 in a viewport 80 wide give a width of 80, not 100.
    setGeometry(cells.x(), cells.y(), std::min(width, cells.width()), cells.height());
    setVisible(fixedCols > 0);
    verticalScrollBar()->setValue(FGrid->verticalScrollBar()->value());
}

void TStringGridFixedColumns::updateGeometries() {
    QTableView::updateGeometries();
    // The range may only now admit the grid's position.
    verticalScrollBar()->setValue(FGrid->verticalScrollBar()->value());
}
