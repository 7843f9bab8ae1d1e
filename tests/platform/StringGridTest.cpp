// The string grid: cells kept beyond the visible rows, fixed cells, and the in-place editor's events.

#include "platform/StringGrid.h"
#include "platform/DesignFont.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// Text and object must outlive the row that showed them: row 4 is gone while there are two rows,
// and has both again at five.
TEST(StringGridModel, cellsAndObjectsSurviveShrinkingAndGrowing) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetCells(1, 4, "four");
    grid.SetObjects(1, 4, 44);

    grid.SetRowCount(2);
    grid.SetRowCount(5);

    EXPECT_EQ(grid.Cells(1, 4), "four");
    EXPECT_EQ(grid.Objects(1, 4), 44);
    // Here the row comes before the column, the reverse of Cells.
    EXPECT_EQ(grid.item(4, 1)->text(), "four");
}

TEST(StringGridModel, textPutBelowTheLastRowShowsWhenTheRowAppears) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);

    // With two rows the last index is 1, so row 2 has no visible cell yet and the text must be
    // stored until SetRowCount creates the row.
    grid.SetCells(0, 2, "2");
    grid.SetRowCount(3);

    EXPECT_EQ(grid.Cells(0, 2), "2");
    EXPECT_EQ(grid.item(2, 0)->text(), "2");
}

TEST(StringGridModel, fixedCellsAreCellsNotHeaders) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);

    grid.SetCells(1, 0, "Наименование");

    EXPECT_FALSE(grid.horizontalHeader()->isVisible());
    // The grid itself is not shown, so this asks whether the header would appear along with it.
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
    EXPECT_EQ(grid.item(0, 1)->text(), "Наименование");
    // A fixed cell carries text like any other but cannot be selected.
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    // The current cell starts at the first normal one, just past the one fixed column and one
    // fixed row a new grid has.
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(StringGridModel, fixedRowsMustLeaveANormalRow) {
    TStringGrid grid;
    grid.SetRowCount(2);

    // Both rows would be fixed, leaving no row for the current cell.
    EXPECT_THROW(grid.SetFixedRows(2), Exception);
    EXPECT_THROW(grid.SetCells(-1, 0, "x"), Exception);
    // Row 0 is fixed by default, so it cannot become the current row.
    EXPECT_THROW(grid.SetRow(0), Exception);
}

TEST(StringGridModel, rowHeightsAndColumnWidthsAreInPixels) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetDefaultRowHeight(18);
    grid.SetColWidths(1, 311);

    // Rows are added after the default height was set, so row 3 must take the 18 pixels when it is
    // created.
    grid.SetRowCount(4);

    EXPECT_EQ(grid.RowHeights(3), 18);
    EXPECT_EQ(grid.ColWidths(1), 311);
}

// A shown, focused grid of two columns and four rows.
class StringGridEditing : public ::testing::Test {
protected:
    StringGridEditing() {
        // Placed by hand: a layout's size constraints make the offscreen platform warn.
        Grid = new TStringGrid(&Window);
        // Grid and Other are children of Window, which deletes them; tests must not delete them.
        Grid->setObjectName("SGTest");
        Grid->setGeometry(0, 0, 300, 150);
        Other = new QLineEdit(&Window);
        Other->setObjectName("edtOther");
        Other->setGeometry(0, 160, 300, 24);
        Grid->SetColCount(2);
        Grid->SetRowCount(4);
        Grid->SetDefaultRowHeight(18);
        Grid->SetOptions(Grid->Options() | goEditing);
        // Records what the grid reports, so that tests can tell user edits from changes made by
        // the program.
        Grid->OnSetEditText = [this](int col, int row, const QString& text) {
            Edits.emplace_back(col, row, text);
        };
        Window.resize(300, 200);
        Window.show();
        Window.activateWindow();
        // A constructor cannot use the ASSERT macros, because they return from the function; a
        // failed wait is therefore only recorded and the setup goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid->setFocus();
        // Key handling and the always shown editor depend on focus, so no test body starts before
        // the grid has it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Grid->hasFocus(); }));
    }

    // Opens the editor on the current cell, which is (1, 1) unless the test has moved it. EXPECT
    // is used because the function returns a value, so a caller may still receive null after a
    // recorded failure.
    QLineEdit* OpenEditor() {
        Grid->SetEditorMode(true);
        QLineEdit* editor = Grid->InplaceEditor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    QWidget Window;
    TStringGrid* Grid;
    // A second control that can take the focus, for tests where it leaves the grid or starts
    // outside it.
    QLineEdit* Other;
    // Column, row and full cell text of each report, in the order received.
    std::vector<std::tuple<int, int, QString>> Edits;
};

TEST_F(StringGridEditing, typingInTheEditorChangesTheCellAndReportsEachEdit) {
    QLineEdit* editor = OpenEditor();

    QTest::keyClicks(editor, "ab");

    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    // One report arrives per keystroke, "a" and then "ab". The size is asserted because the next
    // line reads index 1.
    ASSERT_EQ(Edits.size(), 2u);
    EXPECT_EQ(Edits[1], std::make_tuple(1, 1, QString("ab")));
}

TEST_F(StringGridEditing, textSetByTheProgramShowsInTheOpenEditorWithoutAReport) {
    QLineEdit* editor = OpenEditor();

    // The change travels from cell to editor here, the opposite of typing, and must not be
    // reported as a user edit.
    Grid->SetCells(1, 1, "program");

    EXPECT_EQ(editor->text(), "program");
    EXPECT_TRUE(Edits.empty());
}

TEST_F(StringGridEditing, editMaskEventLimitsTheEditorButKeepsALongerCellText) {
    Grid->SetCells(1, 1, "longer than four");
    std::vector<std::pair<int, int>> prepared;
    // The handler reaches for InplaceEditor(), so the grid must have created the editor before it
    // raises this event.
    Grid->OnGetEditMask = [&](int col, int row) {
        prepared.emplace_back(col, row);
        Grid->InplaceEditor()->SetMaxLength(4);
    };
    QLineEdit* editor = OpenEditor();
    // The event comes exactly once for the opened cell, and before OpenEditor returns.
    ASSERT_EQ(prepared, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The limit of 4 restricts typing only; the 16 characters already in the cell must not be cut,
    // in the editor or in the cell.
    EXPECT_EQ(editor->text(), "longer than four");
    EXPECT_EQ(Grid->Cells(1, 1), "longer than four");

    // With everything selected, the first digit replaces the long text. The limit then applies
    // normally: 1 to 4 are accepted, 5 and 6 refused.
    editor->selectAll();
    QTest::keyClicks(editor, "123456");

    EXPECT_EQ(editor->text(), "1234");
    EXPECT_EQ(Grid->Cells(1, 1), "1234");
}

TEST_F(StringGridEditing, handledKeyIsDiscardedAndReachesTheHandlerFromEditorAndGrid) {
    std::vector<int> keys;
    Grid->OnKeyDown = [&](QKeyEvent* key, bool& handled) {
        keys.push_back(key->key());
        // Only X is marked as handled, so X must be dropped while Down and Y still have their
        // usual effect.
        handled = key->key() == Qt::Key_X;
    };
    // Moves the current cell from row 1 to row 2, which is why the text is expected in cell (1,
    // 2).
    QTest::keyClick(Grid, Qt::Key_Down);
    QLineEdit* editor = OpenEditor();

    QTest::keyClicks(editor, "xy");

    // One entry per press shows that a key sent to the editor is not offered a second time by the
    // grid.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_X, Qt::Key_Y}));
    EXPECT_EQ(Grid->Cells(1, 2), "y");
}

TEST_F(StringGridEditing, postedCharacterReachesTheEditorLikeATypedKey) {
    QLineEdit* editor = OpenEditor();
    QTest::keyClicks(editor, "a");

    // The key code is 0 and the character exists only in the event's text, so the editor must
    // insert by text. The event is allocated with new because postEvent takes ownership of it.
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("»")));
    // A posted event waits in the queue; without this call the cell would still hold "a".
    QApplication::processEvents();

    EXPECT_EQ(Grid->Cells(1, 1), "a»");
}

TEST_F(StringGridEditing, enterOpensAndClosesTheEditorAndTypingReplacesTheText) {
    Grid->SetCells(1, 1, "old");

    QTest::keyClick(Grid, Qt::Key_Return);
    ASSERT_TRUE(Grid->EditorMode());
    // The key goes to the editor this time, since that is where Enter has to close it.
    QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
    ASSERT_FALSE(Grid->EditorMode());
    // The editor is closed, so the grid receives the letter itself. It must open the editor and
    // start from the letter, giving "n" and not "oldn".
    QTest::keyClicks(Grid, "n");

    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "n");
}

TEST_F(StringGridEditing, alwaysShownEditorOpensOnFocusAndFollowsTheCurrentCell) {
    // The focus goes elsewhere first, so that setting the option alone has no reason to open the
    // editor and the later focus change is what does.
    Other->setFocus();
    Grid->SetOptions(Grid->Options() | goAlwaysShowEditor);
    ASSERT_FALSE(Grid->EditorMode());

    Grid->setFocus();
    // Waits because the editor may open only after pending events have been processed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Grid->EditorMode(); }));
    QLineEdit* first = Grid->InplaceEditor();
    QTest::keyClick(first, Qt::Key_Down);

    // Moving down must produce an editor for the new cell. After this point the first pointer is
    // only compared, not used.
    QLineEdit* second = Grid->InplaceEditor();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Grid->Row(), 2);
    // The new editor needs the focus as well, or the user could not go on typing after the arrow
    // key.
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClicks(second, "z");
    EXPECT_EQ(Grid->Cells(1, 2), "z");
}

TEST_F(StringGridEditing, tabLeavesTheGridForTheNextControl) {
    QLineEdit* editor = OpenEditor();

    // Tab is pressed in the editor, yet it must leave the whole grid and not move to another cell.
    QTest::keyClick(editor, Qt::Key_Tab);

    EXPECT_TRUE(QTest::qWaitFor([this] { return Other->hasFocus(); }));
}

TEST_F(StringGridEditing, shrinkingAwayTheEditorsRowClosesTheEditor) {
    Grid->SetRow(3);
    OpenEditor();

    // Only rows 0 and 1 remain, so the editor on row 3 has lost its cell and must close with it.
    Grid->SetRowCount(2);

    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->RowCount(), 2);
}

} // namespace

namespace {

TEST_F(StringGridEditing, characterPostedToTheGridGoesIntoTheOpenEditor) {
    QLineEdit* editor = OpenEditor();
    QTest::keyClicks(editor, "a");

    // The event is posted to the grid and not to the editor. With an editor open, the grid has to
    // pass the character on, so it is appended to "a" and does not replace it.
    QApplication::postEvent(Grid, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("»")));
    QApplication::processEvents();

    EXPECT_EQ(Grid->Cells(1, 1), "a»");
    // One report for the typed "a" and one for the posted character; passing it on must not report
    // it twice.
    EXPECT_EQ(Edits.size(), 2u);
}

// A key press that the grid has no use for, sent to the grid or to its open editor.
struct UnusedKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool EditorOpen;
    // Null where the open editor may take the key as an edit of its own.
    const char* TextAfter;
};

// GoogleTest calls this to describe the parameter in its output, instead of dumping the bytes of
// the struct.
void PrintTo(const UnusedKeyCase& c, std::ostream* out) {
    *out << c.Name;
}

// Counts the presses of one key that reach the window behind the grid.
class KeyCounter final : public QObject {
public:
    explicit KeyCounter(int Key) : FKey(Key) {}
    int Count = 0;

protected:
    // Installed on the window, it sees a press there only if the grid did not accept it and Qt
    // passed it up to the parent.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == FKey)
            ++Count;
        // Returning true would swallow the event; false lets the window handle it as if the
        // counter were absent.
        return false;
    }

private:
    int FKey;
};

// The base fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StringGridUnusedKeys : public StringGridEditing, public ::testing::WithParamInterface<UnusedKeyCase> {};

// Editor and grid both deal with keys, so an unused press could be passed between them repeatedly.
// The counts here limit it to one offer to the handler and at most one arrival at the window.
TEST_P(StringGridUnusedKeys, keyTheGridLeavesIsOfferedOnceAndNeverHandedBack) {
    const UnusedKeyCase c = GetParam();
    Grid->SetCells(1, 1, "keep");
    if (c.EditorOpen)
        OpenEditor();
    int offered = 0;
    // The handled flag is left alone, so the key continues on its way. The comparison adds 1 for
    // the key under test and 0 for others, such as the press of a modifier.
    Grid->OnKeyDown = [&](QKeyEvent* key, bool&) { offered += key->key() == c.Key; };
    KeyCounter window(c.Key);
    Window.installEventFilter(&window);
    // The cast gives both branches of the conditional a common pointer type.
    QWidget* target = c.EditorOpen ? static_cast<QWidget*>(Grid->InplaceEditor()) : Grid;

    QTest::keyClick(target, c.Key, c.Modifiers);

    EXPECT_EQ(offered, 1);
    // Zero is also allowed, since the editor or the grid may accept the key.
    EXPECT_LE(window.Count, 1);
    if (c.TextAfter) {
        EXPECT_EQ(Grid->Cells(1, 1), c.TextAfter);
    }
    // An unused key must neither open nor close the editor.
    EXPECT_EQ(Grid->EditorMode(), c.EditorOpen);
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit on the grid or on a widget inside it, such as the editor.
    EXPECT_TRUE(focus == Grid || Grid->isAncestorOf(focus));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StringGridUnusedKeys,
    ::testing::Values(
        UnusedKeyCase{"shiftEnterInTheEditor", Qt::Key_Return, Qt::ShiftModifier, true, "keep"},
        UnusedKeyCase{"shiftEnterInTheGrid", Qt::Key_Return, Qt::ShiftModifier, false, "keep"},
        UnusedKeyCase{"ctrlDeleteInTheEditor", Qt::Key_Delete, Qt::ControlModifier, true, nullptr},
        UnusedKeyCase{"ctrlDeleteInTheGrid", Qt::Key_Delete, Qt::ControlModifier, false, "keep"},
        UnusedKeyCase{"altShiftDInTheEditor", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, true, nullptr},
        UnusedKeyCase{"altShiftDInTheGrid", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, false, "keep"}),
    [](const ::testing::TestParamInfo<UnusedKeyCase>& info) { return std::string(info.param.Name); });

// The cells are 20 high and column 0 is 50 wide, so a line drawn inside a cell falls on x = 49 or
// y = 19. Points (10, 10) and (60, 30) lie inside a fixed and a normal cell, while (60, 39) is the
// last pixel row of a normal cell, which must stay plain because goVertLine is set without
// goHorzLine.
TEST(StringGridPainting, fixedCellsLookLikeHeadersAndLinesFollowTheOptions) {
    TStringGrid grid;
    grid.resize(200, 120);
    grid.SetColCount(2);
    grid.SetColWidths(0, 50);
    grid.SetDefaultRowHeight(20);
    grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine);
    // A selection or a current cell could change the colours at the sampled points.
    grid.clearSelection();
    grid.setCurrentItem(nullptr);

    const QImage image = grid.viewport()->grab().toImage();

    const QPalette palette = grid.palette();
    EXPECT_EQ(image.pixel(10, 10), palette.button().color().rgb());
    EXPECT_EQ(image.pixel(60, 30), palette.base().color().rgb());
    EXPECT_EQ(image.pixel(60, 39), palette.base().color().rgb()) << "no line between normal rows";
    EXPECT_EQ(image.pixel(10, 19), palette.mid().color().rgb()) << "line below a fixed cell";
    EXPECT_EQ(image.pixel(49, 30), palette.mid().color().rgb()) << "line right of a fixed cell";
}

} // namespace

namespace {

// Where the current cell ends up: right of the fixed column, or against the view's right edge.
enum class CellEdge { LeftAtFixedColumn, RightAtViewEdge };

// A layout and the column to make current. In the first case the fixed 180 leave at most 225 of
// 405 pixels for a column 311 wide, so it cannot fit and its left edge has to win.
struct ScrollCase {
    const char* Name;
    std::vector<int> Widths; // column 0 is the fixed one
    int GridWidth;
    int Col;
    CellEdge Edge;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.Name;
}

class StringGridScrolling : public ::testing::TestWithParam<ScrollCase> {};

// Scrolling must move only the normal columns: the current cell may touch the fixed column but not
// slide under it, and the fixed column must still be painted in its place.
TEST_P(StringGridScrolling, fixedColumnStaysInViewWhileTheCurrentCellIsShown) {
    const ScrollCase c = GetParam();
    QWidget window;
    auto* grid = new TStringGrid(&window);
    grid->setGeometry(0, 0, c.GridWidth, 150);
    grid->SetColCount(static_cast<int>(c.Widths.size()));
    grid->SetRowCount(4);
    grid->SetDefaultRowHeight(18);
    for (int col = 0; col < grid->ColCount(); ++col)
        grid->SetColWidths(col, c.Widths[col]);
    window.resize(c.GridWidth, 150);
    window.show();
    // Scroll positions depend on the real viewport size, which is settled only once the window is
    // shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    grid->SetRow(2);
    // Goes to the last column first so that the grid is scrolled fully right. With 560 pixels of
    // columns in about 300, column 2 then starts near -100, and selecting it must scroll back
    // until its left edge is at 60.
    grid->SetCol(grid->ColCount() - 1);
    grid->SetCol(c.Col);

    const QRect cell = grid->visualRect(grid->currentIndex());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 when comparing with the
    // viewport's width.
    if (c.Edge == CellEdge::LeftAtFixedColumn)
        EXPECT_EQ(cell.left(), c.Widths[0]);
    else
        EXPECT_EQ(cell.right() + 1, grid->viewport()->width());
    // The middle of the fixed column in row 2, at y = 18 * 2 + 9 = 45. The point is mapped from
    // viewport to grid because the picture is taken of the whole grid, including its frame.
    const QPoint inFixedCell = grid->viewport()->mapTo(grid, QPoint(c.Widths[0] / 2, 18 * 2 + 9));
    EXPECT_EQ(grid->grab().toImage().pixel(inFixedCell), grid->palette().button().color().rgb());
}

INSTANTIATE_TEST_SUITE_P(Widths, StringGridScrolling,
                         ::testing::Values(ScrollCase{"normalColumnWiderThanTheRoomShowsItsLeftPart",
                                                      {180, 311},
                                                      405,
                                                      1,
                                                      CellEdge::LeftAtFixedColumn},
                                           ScrollCase{"farColumnScrollsOnlyTheNormalColumns",
                                                      {60, 100, 100, 100, 100, 100},
                                                      300,
                                                      5,
                                                      CellEdge::RightAtViewEdge},
                                           ScrollCase{"columnBackNearTheStartComesOutFromUnderTheFixedOne",
                                                      {60, 100, 100, 100, 100, 100},
                                                      300,
                                                      2,
                                                      CellEdge::LeftAtFixedColumn}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) {
                             // GoogleTest requires these names to be unique and free of spaces and
                             // punctuation.
                             return std::string(info.param.Name);
                         });

} // namespace

namespace {

// One edit inside a text, given as actions on the editor, with the text and caret expected
// afterwards. Both caret fields count characters, not the UTF-8 bytes of Text.
struct MiddleEditCase {
    const char* Name;
    int Caret;
    int Selected; // characters selected forwards from the caret, 0 for none
    std::function<void(QLineEdit*)> Act;
    const char* Text;
    int CaretAfter;
};

void PrintTo(const MiddleEditCase& c, std::ostream* out) {
    *out << c.Name;
}

void Type(QLineEdit* Editor, const char* Text) {
    QTest::keyClicks(Editor, Text);
}

class StringGridMiddleEdits : public StringGridEditing,
                              public ::testing::WithParamInterface<MiddleEditCase> {};

// Every edit goes to the cell, and cell text is shown in the open editor. Writing it back with a
// plain setText would move the caret to the end and clear the undo history, which these cases
// would notice.
TEST_P(StringGridMiddleEdits, editsInsideTheTextActWhereTheCaretIsAsInAnyLineEdit) {
    const MiddleEditCase& c = GetParam();
    Grid->SetCells(1, 1, QStringLiteral("НАЛИЧНЫМИ"));
    // The limit is set but stays out of reach: the text has 9 characters and no case goes beyond
    // 11.
    Grid->OnGetEditMask = [this](int, int) { Grid->InplaceEditor()->SetMaxLength(20); };
    QLineEdit* editor = OpenEditor();
    editor->setFocus();
    // This also drops the selection made on opening; otherwise the first letter typed would
    // replace the whole text.
    editor->setCursorPosition(c.Caret);
    // With caret 3 and length 3 the selection covers "ИЧН" and ends at 6. Typing "xy" over it
    // leaves the caret at 5.
    if (c.Selected > 0)
        editor->setSelection(c.Caret, c.Selected);

    c.Act(editor);

    EXPECT_EQ(editor->text(), QString::fromUtf8(c.Text));
    EXPECT_EQ(Grid->Cells(1, 1), QString::fromUtf8(c.Text));
    EXPECT_EQ(editor->cursorPosition(), c.CaretAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, StringGridMiddleEdits,
    ::testing::Values(MiddleEditCase{"typingAfterTheThirdLetter", 3, 0, [](QLineEdit* e) { Type(e, "xy"); },
                                     "НАЛxyИЧНЫМИ", 5},
                      MiddleEditCase{"backspaceInside", 3, 0,
                                     [](QLineEdit* e) {
                                         // Two presses remove "Л" and then "А", moving the caret
                                         // from 3 to 1. If the caret jumped to the end after the
                                         // first, the second would remove the last letter.
                                         QTest::keyClick(e, Qt::Key_Backspace);
                                         QTest::keyClick(e, Qt::Key_Backspace);
                                     },
                                     "НИЧНЫМИ", 1},
                      MiddleEditCase{"deleteInside", 3, 0,
                                     [](QLineEdit* e) {
                                         // Delete removes "И" and then "Ч" to the right, so the
                                         // caret stays at 3.
                                         QTest::keyClick(e, Qt::Key_Delete);
                                         QTest::keyClick(e, Qt::Key_Delete);
                                     },
                                     "НАЛНЫМИ", 3},
                      MiddleEditCase{"typingOverASelection", 3, 3, [](QLineEdit* e) { Type(e, "xy"); },
                                     "НАЛxyЫМИ", 5},
                      MiddleEditCase{"undoTakesBackTheTyping", 3, 0,
                                     [](QLineEdit* e) {
                                         Type(e, "xy");
                                         // A single undo takes back both letters, because
                                         // QLineEdit merges consecutive typing into one step.
                                         QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
                                     },
                                     "НАЛИЧНЫМИ", 3},
                      MiddleEditCase{"redoAfterUndo", 3, 0,
                                     [](QLineEdit* e) {
                                         Type(e, "xy");
                                         QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
                                         QTest::keyClick(e, Qt::Key_Z,
                                                         Qt::ControlModifier | Qt::ShiftModifier);
                                     },
                                     "НАЛxyИЧНЫМИ", 5},
                      MiddleEditCase{"shiftArrowsSelectAcrossEdits", 3, 0,
                                     [](QLineEdit* e) {
                                         Type(e, "x");
                                         // After "x" the caret is at 4, and the two shifted arrows
                                         // select "ИЧ". The "y" replaces them and leaves the caret
                                         // at 5, so the earlier edit must not have disturbed caret
                                         // or selection.
                                         QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
                                         QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
                                         Type(e, "y");
                                     },
                                     "НАЛxyНЫМИ", 5}),
    [](const ::testing::TestParamInfo<MiddleEditCase>& info) { return std::string(info.param.Name); });

TEST_F(StringGridEditing, textLongerThanTheLimitCanBeEditedInsideWithoutGrowing) {
    Grid->SetCells(1, 1, "longer than four");
    Grid->OnGetEditMask = [this](int, int) { Grid->InplaceEditor()->SetMaxLength(4); };
    QLineEdit* editor = OpenEditor();
    editor->setCursorPosition(6);

    // Removes the "r" before the caret, leaving 15 characters and the caret at 5.
    QTest::keyClick(editor, Qt::Key_Backspace);
    // "R" brings the text back to its 16 characters and is accepted; "S" would make 17 and is
    // refused. The over-long text may thus be refilled, but not extended.
    QTest::keyClicks(editor, "RS");

    EXPECT_EQ(editor->text(), "longeR than four");
    EXPECT_EQ(editor->cursorPosition(), 6);
    // Takes back only the "R"; the character removed by Backspace stays removed.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "longe than four") << "undo still works";
}

TEST_F(StringGridEditing, limitLearntWhileTheEditorIsOpenReachesIt) {
    Grid->OnGetEditMask = [this](int, int) {
        // The limit is read from the object of cell (1, 0), which this test sets only after the
        // editor is open.
        Grid->InplaceEditor()->SetMaxLength(static_cast<int>(Grid->Objects(1, 0)));
    };
    QLineEdit* editor = OpenEditor();

    Grid->SetObjects(1, 0, 5);
    Grid->SetCells(1, 1, "ab");
    editor->setCursorPosition(1);
    // Typing starts between "a" and "b". The letters c, d and e fill the text to the limit of 5,
    // and f, g and h are refused.
    QTest::keyClicks(editor, "cdefgh");

    // The new limit must reach the editor already open; replacing the editor would lose the caret.
    EXPECT_EQ(Grid->InplaceEditor(), editor);
    EXPECT_EQ(editor->text(), "acdeb");
    EXPECT_EQ(Grid->Cells(1, 1), "acdeb");
}

// The cell's text as drawn: the pixels of a cell inside its grid lines.
QImage CellInside(TStringGrid* Grid, int Col, int Row) {
    // The model index takes the row first, so the arguments change places.
    const QRect cell = Grid->visualRect(Grid->model()->index(Row, Col));
    const TGridOptions options = Grid->Options();
    // A grid line occupies the last pixel column or row of its cell. With vertical lines only, a
    // cell of 277 by 18 becomes 276 by 18.
    const QRect inside = cell.adjusted(0, 0, options & goVertLine ? -1 : 0, options & goHorzLine ? -1 : 0);
    // One fixed format without alpha, so that comparing two images depends only on their colours.
    return Grid->viewport()->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the text's pixels are: everything that differs from the cell's empty right end.
QRect InkBounds(const QImage& Cell) {
    // Relies on the text being short enough to leave the right end of the cell blank.
    const QRgb empty = Cell.pixel(Cell.width() - 1, Cell.height() / 2);
    // Starts as a null rectangle, which the first differing pixel replaces; a cell without ink
    // returns it unchanged.
    QRect bounds;
    for (int y = 0; y < Cell.height(); ++y)
        for (int x = 0; x < Cell.width(); ++x)
            if (Cell.pixel(x, y) != empty)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

struct EditorPlaceCase {
    const char* Name;
    TGridOptions Options;
    const char* Family;
    int PixelHeight;
};

void PrintTo(const EditorPlaceCase& c, std::ostream* out) {
    *out << c.Name;
}

class StringGridEditorPlace : public ::testing::TestWithParam<EditorPlaceCase> {};

TEST_P(StringGridEditorPlace, editorCoversTheCellInsideItsLinesAndShowsTheTextWhereTheCellDid) {
    QWidget window;
    auto* grid = new TStringGrid(&window);
    const EditorPlaceCase& c = GetParam();
    // Fonts differ between the cases because the editor has to match the cell's text position for
    // each size, not just for one.
    grid->setFont(DesignFont(QString::fromLatin1(c.Family), c.PixelHeight));
    grid->setGeometry(0, 0, 320, 150);
    grid->SetColCount(2);
    grid->SetRowCount(4);
    grid->SetDefaultRowHeight(18);
    grid->SetColWidths(0, 30);
    grid->SetColWidths(1, 277);
    grid->SetOptions(c.Options | goEditing);
    grid->SetCells(1, 2, QStringLiteral("ТЕКСТ Text"));
    // The focus elsewhere: the cell shows no focus frame, the editor no caret.
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 155, 100, 20);
    window.resize(320, 180);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    // The cell is made current before the first picture, so that the opened editor is the only
    // thing that differs in the second.
    grid->SetRow(2);
    // A selection highlight would appear in the first picture but not in the second.
    grid->clearSelection();
    const QImage before = CellInside(grid, 1, 2);

    grid->SetEditorMode(true);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    grid->InplaceEditor()->deselect(); // opened, it selects its text as any cell editor does
    const QImage after = CellInside(grid, 1, 2);

    const QRect cell = grid->visualRect(grid->currentIndex());
    // The size of the first picture is the cell without its lines, which is the area the editor
    // may cover.
    EXPECT_EQ(grid->InplaceEditor()->geometry(), QRect(cell.topLeft(), before.size()))
        << "the editor leaves the cell's lines alone";
    // Compared before the full images, so that a failure tells a shifted text from one that is
    // merely drawn differently.
    EXPECT_EQ(InkBounds(after), InkBounds(before)) << "the text stays where the cell drew it";
    EXPECT_EQ(after, before);
}

// The cases have vertical lines, both kinds and none between normal cells, so the editor must
// measure 276 by 18, 276 by 17 and 277 by 18. The fixed-line options do not affect these cells.
INSTANTIATE_TEST_SUITE_P(
    Lines, StringGridEditorPlace,
    ::testing::Values(
        EditorPlaceCase{"verticalLinesAsTheClicheLines", goFixedVertLine | goFixedHorzLine | goVertLine,
                        "Courier New", 11},
        EditorPlaceCase{"bothLinesAsThePaymentNames",
                        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine, "Courier", 11},
        EditorPlaceCase{"noLinesInALargerFont", TGridOptions(goFixedVertLine), "MS Sans Serif", 13}),
    [](const ::testing::TestParamInfo<EditorPlaceCase>& info) { return std::string(info.param.Name); });

// A fixed cell of a grid in the palette, holding a text, as drawn inside its lines.
QImage FixedCellDrawn(int Row, const QPalette& Palette) {
    // Column 0 is fixed, so its cell in Row is a fixed one whichever row is asked for.
    TStringGrid grid;
    grid.setPalette(Palette);
    grid.resize(200, 120);
    grid.SetColCount(2);
    grid.SetColWidths(0, 60);
    grid.SetDefaultRowHeight(20);
    grid.SetCells(0, Row, QStringLiteral("ЖЖЖЖ"));
    // The cell is 60 by 20; leaving out its last column and row keeps the line colour out of the
    // picture. Row 1 gives y from 20 to 38.
    return grid.viewport()->grab(QRect(0, Row * 20, 59, 19)).toImage();
}

TEST(StringGridPainting, fixedCellsDrawTheirTextInTheWindowTextColour) {
    // The two text roles get opposite colours, so the picture shows which of them was used.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    palette.setColor(QPalette::ButtonText, Qt::red);

    const QImage image = FixedCellDrawn(0, palette);

    int bluish = 0;
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. The margin of 100 ignores grey pixels, where red and
            // blue are equal, and faint edges of the letters.
            bluish += pixel.blue() - pixel.red() > 100;
            reddish += pixel.red() - pixel.blue() > 100;
        }
    EXPECT_GT(bluish, 10) << "the text is drawn in the window-text colour";
    EXPECT_EQ(reddish, 0) << "not in the button-text colour";
}

// WCAG contrast of two colours.
double Contrast(const QColor& a, const QColor& b) {
    // Each channel is converted from its encoded value to linear light before weighting, as
    // luminance adds up only in linear light.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the argument order does not matter. Equal colours give 1,
    // black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(StringGridPainting, fixedCellTextIsReadableOnTheFixedFace) {
    const QPalette palette = QApplication::palette();

    const QImage image = FixedCellDrawn(1, palette);

    const QColor face = palette.button().color();
    // Starts at the lowest possible contrast. The best pixel counts, because smoothed letter edges
    // blend into the face and would lower any average.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, Contrast(image.pixelColor(x, y), face));
    // 4.5 is the WCAG minimum for text of normal size.
    EXPECT_GE(best, 4.5);
}

} // namespace
