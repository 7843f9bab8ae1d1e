#pragma once
// The framework's string grid: fixed cells, cells kept beyond the visible rows, one in-place editor.

#include "platform/StringGridInplaceEdit.h"

#include <QFlags>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class QKeyEvent;
class TStringGridFixedColumns;

enum TGridOption : unsigned {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    goRangeSelect = 0x10,
    // The editor opens on F2, Enter, a typed character, a double click or a click on the current cell.
    goEditing = 0x20,
    // With goEditing: the editor is open on the current cell whenever the grid has focus.
    goAlwaysShowEditor = 0x40,
};
using TGridOptions = QFlags<TGridOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

class TStringGrid final : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Horizontally only the normal columns move: the cell is brought out from under the fixed columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    int ColCount() const { return columnCount(); }
    // At least one column stays; fixed columns shrink to leave one normal column.
    void SetColCount(int Value);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    // Raises Exception unless at least one normal column remains.
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    bool IsFixedCell(int Col, int Row) const { return Col < FFixedCols || Row < FFixedRows; }

    // Cells keep their text and object outside the visible rows and columns; negative indexes raise.
    QString Cells(int Col, int Row) const;
    void SetCells(int Col, int Row, const QString& Value);
    std::intptr_t Objects(int Col, int Row) const;
    void SetObjects(int Col, int Row, std::intptr_t Value);

    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    int ColWidths(int Col) const { return columnWidth(Col); }
    void SetColWidths(int Col, int Width) { setColumnWidth(Col, Width); }
    int RowHeights(int Row) const { return rowHeight(Row); }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Height);

    // The current cell; raises Exception for a fixed cell or one outside the grid.
    int Col() const { return currentColumn(); }
    void SetCol(int Value);
    int Row() const { return currentRow(); }
    void SetRow(int Value);

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);

    bool EditorMode() const { return FEditor != nullptr; }
    void SetEditorMode(bool Value);
    // The open in-place editor, or null.
    TInplaceEdit* InplaceEditor() const { return FEditor; }

    // The grid's events. OnGetEditMask: the editor is about to show the cell's text, when it opens and
    // when the program puts new text into its cell (InplaceEditor() is that editor; its SetMaxLength is
    // the cell's limit).
    std::function<void(int Col, int Row)> OnGetEditMask;
    // The user changed the text in the editor; the cell already holds Value. Text set by the program
    // (SetCells) shows in the editor but is not reported.
    std::function<void(int Col, int Row, const QString& Value)> OnSetEditText;
    // A key pressed in the grid or in its editor, before either handles it; Handled discards the key.
    std::function<void(QKeyEvent* Key, bool& Handled)> OnKeyDown;

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TStringGridDelegate;

    struct TCell {
        QString Text;
        std::intptr_t Object = 0;
    };
    using TCellKey = std::pair<int, int>; // column, row

    void RefreshItems();
    void RefreshItem(int Col, int Row);
    void ShowEditor();
    void HideEditor();
    void EditorCreated(TInplaceEdit* Editor, const QModelIndex& Index);
    void GetEditMask();
    void EditorTextEdited(const QString& Text);
    bool EditorKeyPress(QKeyEvent* Key);
    void GridKeyPress(QKeyEvent* Key);
    void ForwardToEditor(QKeyEvent* Key);
    void PassToParent(QKeyEvent* Key);
    void FocusNeighbour(bool Next);
    bool CanEdit() const;
    bool HasFocusWithin() const;
    static void CheckIndex(int Col, int Row);
    int FixedColsWidth() const;
    int OffsetShowing(int Col, int Offset) const;

    std::map<TCellKey, TCell> FCells;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FTag = 0;
    int FDefaultRowHeight = 24;
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TStringGridFixedColumns* FFixedColumns;
    QPointer<TInplaceEdit> FEditor;
    QPersistentModelIndex FEditorIndex;
    // A key the grid hands to its editor was offered to OnKeyDown already.
    bool FForwardingKey = false;
    bool FHidingEditor = false;
};
