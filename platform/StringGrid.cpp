/*
 * A table whose texts and object values live in FCells, while the Qt items only mirror the texts
 * through RefreshItem. Fixed rows and columns are ordinary cells that currentChanged keeps the
 * cursor out of, and FFixedColumns is told to follow changes of column layout and size. FEditor
 * and FEditorIndex track the open cell editor and change together. Keys pressed in that editor
 * reach eventFilter first; EditorKeyPress and GridKeyPress then decide whether the editor, the
 * grid or the parent gets them.
 */
#include "platform/StringGrid.h"

#include "platform/Exception.h"
#include "platform/ExceptionDisplay.h"
#include "platform/StringGridDelegate.h"
#include "platform/StringGridFixedColumns.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace {

// The framework's grid starts every column this wide.
constexpr int DefaultColWidth = 64;

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new TStringGridDelegate(this));
    // Fixed rows and columns are cells of the grid; Qt's header views only keep the sizes.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the style's own minimum would limit how narrow a column or how low a row can
    // become.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    verticalHeader()->setDefaultSectionSize(FDefaultRowHeight);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // By pixels: the normal columns start where the fixed ones end, rarely at a column's edge.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Qt's own setters are used here because SetColCount and SetRowCount call FFixedColumns, which
    // is only created below.
    setColumnCount(5);
    setRowCount(5);
    FFixedColumns = new TStringGridFixedColumns(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, FFixedColumns,
            &TStringGridFixedColumns::Follow);
    connect(verticalHeader(), &QHeaderView::sectionResized, FFixedColumns, &TStringGridFixedColumns::Follow);
    FFixedColumns->Follow();
    SetOptions(FOptions);
    RefreshItems();
    setCurrentCell(FFixedRows, FFixedCols);
}

void TStringGrid::SetColCount(int Value) {
    Value = std::max(Value, 1);
    if (FEditorIndex.isValid() && FEditorIndex.column() >= Value)
        HideEditor();
    // At least one normal column must remain: shrinking to two columns with two fixed ones leaves
    // one fixed. The count is lowered before the columns go, because removing them can move the
    // current cell and currentChanged relies on FFixedCols.
    if (Value <= FFixedCols)
        FFixedCols = Value - 1;
    setColumnCount(Value);
    FFixedColumns->Follow();
    // FCells is not trimmed when the grid shrinks, so texts of removed columns come back here if
    // it grows again.
    RefreshItems();
}

void TStringGrid::SetRowCount(int Value) {
    Value = std::max(Value, 1);
    if (FEditorIndex.isValid() && FEditorIndex.row() >= Value)
        HideEditor();
    if (Value <= FFixedRows)
        FFixedRows = Value - 1;
    setRowCount(Value);
    FFixedColumns->Follow();
    RefreshItems();
}

void TStringGrid::SetFixedCols(int Value) {
    if (Value < 0 || Value >= ColCount())
        throw Exception(QStringLiteral("Число фиксированных столбцов должно быть меньше числа столбцов"));
    FFixedCols = Value;
    FFixedColumns->Follow();
    RefreshItems();
    // Moves the cursor off a column that has just become fixed. With no current cell both indexes
    // are -1, so this also selects the first normal cell.
    if (currentColumn() < FFixedCols)
        setCurrentCell(std::max(currentRow(), FFixedRows), FFixedCols);
}

void TStringGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= RowCount())
        throw Exception(QStringLiteral("Число фиксированных строк должно быть меньше числа строк"));
    FFixedRows = Value;
    RefreshItems();
    if (currentRow() < FFixedRows)
        setCurrentCell(FFixedRows, std::max(currentColumn(), FFixedCols));
}

void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* bar = horizontalScrollBar();
    // Qt knows nothing of the fixed columns covering the left of the view, so its horizontal
    // result may leave the cell beneath them. That result is replaced by one computed from the
    // offset before the call; the vertical scrolling stays as Qt did it.
    const int offset = bar->value();
    QTableWidget::scrollTo(index, hint);
    if (index.isValid())
        bar->setValue(OffsetShowing(index.column(), offset));
}

int TStringGrid::FixedColsWidth() const {
    int width = 0;
    for (int col = 0; col < FFixedCols; ++col)
        width += columnWidth(col);
    return width;
}

// The horizontal offset nearest to Offset that shows the normal column Col right of the fixed columns;
// a column wider than the room there shows its left part.
int TStringGrid::OffsetShowing(int Col, int Offset) const {
    if (Col < FFixedCols)
        return Offset;
    const int position = horizontalHeader()->sectionPosition(Col);
    // With a column at 200, 64 wide, fixed columns of 64 and a view of 200, offsets 64 to 136 show
    // it whole. Offset 150 becomes 136, 0 becomes 64, and 100 stays.
    const int leftEdgeShown = position - FixedColsWidth();
    const int rightEdgeShown = position + columnWidth(Col) - viewport()->width();
    if (Offset > leftEdgeShown)
        return leftEdgeShown;
    if (Offset < rightEdgeShown)
        return std::min(rightEdgeShown, leftEdgeShown);
    return Offset;
}

bool TStringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        FFixedColumns->Follow();
    return QTableWidget::viewportEvent(event);
}

void TStringGrid::CheckIndex(int Col, int Row) {
    // Only negative indexes are refused. A cell beyond the present size is stored and shows up
    // once the grid is large enough.
    if (Col < 0 || Row < 0)
        throw Exception(QStringLiteral("Ячейка таблицы (%1, %2) не существует").arg(Col).arg(Row));
}

QString TStringGrid::Cells(int Col, int Row) const {
    // Looking up with find keeps reads from adding entries; a cell never set reads as empty text.
    const auto found = FCells.find({Col, Row});
    return found == FCells.end() ? QString() : found->second.Text;
}

void TStringGrid::SetCells(int Col, int Row, const QString& Value) {
    CheckIndex(Col, Row);
    // The text must be stored first, since RefreshItem takes it from FCells.
    FCells[{Col, Row}].Text = Value;
    RefreshItem(Col, Row);
    // The open editor re-reads its cell, limit included, as the framework's editor does.
    if (FEditor && FEditorIndex.column() == Col && FEditorIndex.row() == Row) {
        GetEditMask();
        FEditor->LoadText(Value);
    }
}

std::intptr_t TStringGrid::Objects(int Col, int Row) const {
    const auto found = FCells.find({Col, Row});
    return found == FCells.end() ? 0 : found->second.Object;
}

void TStringGrid::SetObjects(int Col, int Row, std::intptr_t Value) {
    CheckIndex(Col, Row);
    FCells[{Col, Row}].Object = Value;
}

void TStringGrid::SetDefaultRowHeight(int Height) {
    FDefaultRowHeight = Height;
    verticalHeader()->setDefaultSectionSize(Height);
    for (int row = 0; row < RowCount(); ++row)
        setRowHeight(row, Height);
}

void TStringGrid::SetCol(int Value) {
    if (Value < FFixedCols || Value >= ColCount())
        throw Exception(QStringLiteral("Столбец %1 нельзя сделать текущим").arg(Value));
    setCurrentCell(currentRow(), Value);
}

void TStringGrid::SetRow(int Value) {
    if (Value < FFixedRows || Value >= RowCount())
        throw Exception(QStringLiteral("Строку %1 нельзя сделать текущей").arg(Value));
    setCurrentCell(Value, currentColumn());
}

void TStringGrid::SetOptions(TGridOptions Value) {
    FOptions = Value;
    setSelectionMode(FOptions & goRangeSelect ? QAbstractItemView::ContiguousSelection
                                              : QAbstractItemView::SingleSelection);
    // An open editor is closed only when editing itself is switched off; dropping
    // goAlwaysShowEditor alone leaves it open. Switching that option on opens one only if the grid
    // already has the focus.
    if (!CanEdit())
        HideEditor();
    else if (FOptions & goAlwaysShowEditor && HasFocusWithin())
        ShowEditor();
    viewport()->update();
}

void TStringGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TStringGrid::RefreshItems() {
    for (int row = 0; row < RowCount(); ++row)
        for (int col = 0; col < ColCount(); ++col)
            RefreshItem(col, row);
}

void TStringGrid::RefreshItem(int Col, int Row) {
    if (Col >= ColCount() || Row >= RowCount())
        return;
    QTableWidgetItem* cell = item(Row, Col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(Row, Col, cell);
    }
    // Fixed cells are neither selectable nor reachable with the cursor keys.
    const Qt::ItemFlags flags =
        IsFixedCell(Col, Row) ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Setting flags on an item notifies the model even if they are unchanged, so refreshing the
    // whole grid would otherwise cause needless updates.
    if (cell->flags() != flags)
        cell->setFlags(flags);
    const QString text = Cells(Col, Row);
    if (cell->text() != text)
        cell->setText(text);
}

bool TStringGrid::CanEdit() const {
    return FOptions & goEditing;
}

bool TStringGrid::HasFocusWithin() const {
    const QWidget* focus = QApplication::focusWidget();
    // An editor is a descendant of the grid, so focus in it counts as focus in the grid.
    return focus && (focus == this || isAncestorOf(focus));
}

void TStringGrid::ShowEditor() {
    const QModelIndex current = currentIndex();
    if (!CanEdit() || !current.isValid() || IsFixedCell(current.column(), current.row()))
        return;
    if (FEditor && FEditorIndex == current)
        return;
    // FEditorIndex is overwritten below, but the old editor is closed last, so its index is kept
    // here. A persistent index stays right if rows or columns shift meanwhile.
    const QPersistentModelIndex previous = FEditorIndex;
    const bool focusEditor = HasFocusWithin();
    // The old editor loses the focus further down; without the filter that FocusOut cannot make
    // eventFilter hide an editor.
    if (FEditor)
        FEditor->removeEventFilter(this);
    QAbstractItemView::openPersistentEditor(current);
    auto* editor = qobject_cast<TInplaceEdit*>(indexWidget(current));
    if (!editor)
        return;
    FEditor = editor;
    FEditorIndex = current;
    // Qt's delegate filter handles Tab, Enter, Escape and loss of focus in its own way, closing
    // the editor or moving on. It is removed so that this grid's eventFilter alone decides.
    editor->removeEventFilter(itemDelegate());
    editor->installEventFilter(this);
    // textEdited is emitted for the user's edits but not for setText, so text set by the program
    // does not come back as typed text.
    connect(editor, &QLineEdit::textEdited, this,
            [this](const QString& text) { Guarded([&] { EditorTextEdited(text); }); });
    // Open and focus the new editor before the old one goes, or the view moves the focus on by itself.
    if (focusEditor)
        editor->setFocus(Qt::OtherFocusReason);
    if (previous.isValid())
        QAbstractItemView::closePersistentEditor(previous);
}

void TStringGrid::HideEditor() {
    if (!FEditor)
        return;
    const QPersistentModelIndex index = FEditorIndex;
    const bool hadFocus = FEditor->hasFocus();
    // The members are cleared before the focus moves, because moving it sends events straight back
    // into this class. With FEditor null, eventFilter no longer treats the old editor as its own
    // and HideEditor cannot run twice.
    FEditor->removeEventFilter(this);
    FEditor = nullptr;
    FEditorIndex = QPersistentModelIndex();
    if (hadFocus) {
        // Keeps focusInEvent from opening the editor again at once when goAlwaysShowEditor is set.
        FHidingEditor = true;
        setFocus(Qt::OtherFocusReason);
        FHidingEditor = false;
    }
    QAbstractItemView::closePersistentEditor(index);
}

void TStringGrid::EditorCreated(TInplaceEdit* Editor, const QModelIndex& Index) {
    // Both members are set before GetEditMask, which passes the handler the cell taken from
    // FEditorIndex.
    FEditor = Editor;
    FEditorIndex = Index;
    GetEditMask();
}

void TStringGrid::GetEditMask() {
    Guarded([&] {
        if (OnGetEditMask)
            OnGetEditMask(FEditorIndex.column(), FEditorIndex.row());
    });
}

void TStringGrid::EditorTextEdited(const QString& Text) {
    const int col = FEditorIndex.column();
    const int row = FEditorIndex.row();
    // Writes to FCells directly because SetCells would load the text back into the editor being
    // typed in. It is stored before OnSetEditText runs, so a handler that reads Cells sees the new
    // text.
    FCells[{col, row}].Text = Text;
    RefreshItem(col, row);
    if (OnSetEditText)
        OnSetEditText(col, row, Text);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    Guarded([&] {
        if (!FForwardingKey && OnKeyDown) {
            bool handled = false;
            OnKeyDown(event, handled);
            if (handled) {
                event->accept();
                return;
            }
        }
        GridKeyPress(event);
    });
}

bool TStringGrid::EditorKeyPress(QKeyEvent* Key) {
    // OnKeyDown may close the editor, even destroy it, so it is watched through a QPointer. Every
    // path returns true: the editor gets its keys by direct calls to event, which bypass this
    // filter, not by normal delivery.
    const QPointer<TInplaceEdit> editor = FEditor;
    // A key the grid hands over already had its turn in the grid: the editor takes it or nobody does,
    // else the two would hand it back and forth without end.
    if (FForwardingKey) {
        if (editor)
            static_cast<QObject*>(editor.data())->event(Key);
        Key->accept();
        return true;
    }
    if (OnKeyDown) {
        bool handled = false;
        OnKeyDown(Key, handled);
        if (handled || !editor)
            return true;
    }
    const bool moves = Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down ||
                       Key->key() == Qt::Key_PageUp || Key->key() == Qt::Key_PageDown;
    const bool tabs = (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) &&
                      !(Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (tabs) {
        FocusNeighbour(Key->key() == Qt::Key_Tab && !(Key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Up, Down and the page keys skip the editor and go to the grid, where they move the current
    // cell.
    if (!moves) {
        Key->accept();
        static_cast<QObject*>(editor.data())->event(Key);
        if (Key->isAccepted())
            return true;
    }
    // Keys the editor leaves alone are the grid's; what the grid leaves goes on to the window.
    Key->accept();
    GridKeyPress(Key);
    if (!Key->isAccepted())
        PassToParent(Key);
    // PassToParent has already delivered a copy. Left ignored, the original would be passed up by
    // Qt and reach the parent a second time.
    Key->accept();
    return true;
}

void TStringGrid::GridKeyPress(QKeyEvent* Key) {
    // Qt marks keypad keys with a modifier of their own; dropping it lets the keypad's Enter count
    // as unmodified.
    const Qt::KeyboardModifiers modifiers = Key->modifiers() & ~Qt::KeypadModifier;
    const bool enter = Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter;
    // Enter switches the editor on and off. With goAlwaysShowEditor there is nothing to switch,
    // and the key goes on to QTableWidget below.
    if (enter && modifiers == Qt::NoModifier && CanEdit() && !(FOptions & goAlwaysShowEditor)) {
        SetEditorMode(!EditorMode());
        Key->accept();
        return;
    }
    if (Key->key() == Qt::Key_F2 && modifiers == Qt::NoModifier && CanEdit()) {
        ShowEditor();
        Key->accept();
        return;
    }
    const QString text = Key->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && CanEdit()) {
        if (!FEditor) {
            ShowEditor();
            // ShowEditor opens nothing when there is no current cell or it is fixed, so FEditor is
            // tested again.
            if (FEditor)
                FEditor->selectAll(); // the typed character replaces the text, as in the framework
        }
        if (FEditor) {
            ForwardToEditor(Key);
            Key->accept();
            return;
        }
    }
    // While an editor is open, keys such as Left, Home or Delete act on its text, not on the
    // current cell.
    if (FEditor && !enter && Key->key() != Qt::Key_Escape && Key->key() != Qt::Key_Up &&
        Key->key() != Qt::Key_Down && Key->key() != Qt::Key_PageUp && Key->key() != Qt::Key_PageDown) {
        ForwardToEditor(Key);
        Key->accept();
        return;
    }
    QTableWidget::keyPressEvent(Key);
}

void TStringGrid::ForwardToEditor(QKeyEvent* Key) {
    QKeyEvent copy(Key->type(), Key->key(), Key->modifiers(), Key->text(), Key->isAutoRepeat(),
                   static_cast<ushort>(Key->count()));
    // The copy passes through eventFilter like any other key; the flag tells EditorKeyPress to
    // give it straight to the editor. The rollback object resets the flag even if an exception
    // leaves this method.
    const QScopedValueRollback forwarding(FForwardingKey, true);
    QApplication::sendEvent(FEditor, &copy);
}

void TStringGrid::PassToParent(QKeyEvent* Key) {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QKeyEvent copy(Key->type(), Key->key(), Key->modifiers(), Key->text(), Key->isAutoRepeat(),
                   static_cast<ushort>(Key->count()));
    QApplication::sendEvent(parent, &copy);
}

void TStringGrid::FocusNeighbour(bool Next) {
    // The focus chain is a ring, so the walk ends back at the grid if nothing suits, and the focus
    // then stays put. The grid's own descendants are skipped, or Tab could land in the editor
    // again.
    for (QWidget* widget = Next ? nextInFocusChain() : previousInFocusChain(); widget != this;
         widget = Next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        widget->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    if (FHidingEditor || !(FOptions & goAlwaysShowEditor))
        return;
    if (FEditor)
        FEditor->setFocus(event->reason());
    else
        ShowEditor();
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // Compared before the base class handles the press, since that moves the current cell. The
    // first click on a cell therefore selects it and a later one opens the editor.
    const bool onCurrent = pressed.isValid() && pressed == currentIndex();
    QTableWidget::mousePressEvent(event);
    if (onCurrent && event->button() == Qt::LeftButton && CanEdit())
        ShowEditor();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    // The second press of a double click arrives here, not in mousePressEvent, so a cell made
    // current by the first press is opened from here.
    if (event->button() == Qt::LeftButton && CanEdit() &&
        indexAt(event->position().toPoint()) == currentIndex())
        ShowEditor();
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && IsFixedCell(current.column(), current.row())) {
        // Goes to the nearest normal cell: with one fixed row, row 0 of column 3 becomes row 1 of
        // column 3. The call re-enters currentChanged, and that inner call looks after the editor.
        setCurrentCell(std::max(current.row(), FFixedRows), std::max(current.column(), FFixedCols));
        return;
    }
    if (!current.isValid()) {
        HideEditor();
        return;
    }
    // The editor follows the current cell; with goAlwaysShowEditor it opens there while the grid has focus.
    if (FEditor || (FOptions & goAlwaysShowEditor && HasFocusWithin()))
        ShowEditor();
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEditor)
        return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Starts as true so that a key whose handling breaks off with an exception does not also
        // reach the editor.
        bool consumed = true;
        Guarded([&] { consumed = EditorKeyPress(static_cast<QKeyEvent*>(event)); });
        return consumed;
    }
    if (event->type() == QEvent::FocusOut && !(FOptions & goAlwaysShowEditor)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The error display or a popup takes the focus only for a while; the editor stays.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !HasFocusWithin())
            HideEditor();
    }
    return QTableWidget::eventFilter(watched, event);
}
