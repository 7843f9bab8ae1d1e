// The string grid: cells kept beyond the visible rows, fixed cells, and the in-place editor's events.

#include "platform/StringGrid.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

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
    EXPECT_EQ(grid.item(4, 1)->text(), "four");
}

TEST(StringGridModel, textPutBelowTheLastRowShowsWhenTheRowAppears) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);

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
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
    EXPECT_EQ(grid.item(0, 1)->text(), "Наименование");
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(StringGridModel, fixedRowsMustLeaveANormalRow) {
    TStringGrid grid;
    grid.SetRowCount(2);

    EXPECT_THROW(grid.SetFixedRows(2), Exception);
    EXPECT_THROW(grid.SetCells(-1, 0, "x"), Exception);
    EXPECT_THROW(grid.SetRow(0), Exception);
}

TEST(StringGridModel, rowHeightsAndColumnWidthsAreInPixels) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetDefaultRowHeight(18);
    grid.SetColWidths(1, 311);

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
        Grid->setObjectName("SGTest");
        Grid->setGeometry(0, 0, 300, 150);
        Other = new QLineEdit(&Window);
        Other->setObjectName("edtOther");
        Other->setGeometry(0, 160, 300, 24);
        Grid->SetColCount(2);
        Grid->SetRowCount(4);
        Grid->SetDefaultRowHeight(18);
        Grid->SetOptions(Grid->Options() | goEditing);
        Grid->OnSetEditText = [this](int col, int row, const QString& text) {
            Edits.emplace_back(col, row, text);
        };
        Window.resize(300, 200);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Grid->hasFocus(); }));
    }

    QLineEdit* OpenEditor() {
        Grid->SetEditorMode(true);
        QLineEdit* editor = Grid->InplaceEditor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    QWidget Window;
    TStringGrid* Grid;
    QLineEdit* Other;
    std::vector<std::tuple<int, int, QString>> Edits;
};

TEST_F(StringGridEditing, typingInTheEditorChangesTheCellAndReportsEachEdit) {
    QLineEdit* editor = OpenEditor();

    QTest::keyClicks(editor, "ab");

    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    ASSERT_EQ(Edits.size(), 2u);
    EXPECT_EQ(Edits[1], std::make_tuple(1, 1, QString("ab")));
}

TEST_F(StringGridEditing, textSetByTheProgramShowsInTheOpenEditorWithoutAReport) {
    QLineEdit* editor = OpenEditor();

    Grid->SetCells(1, 1, "program");

    EXPECT_EQ(editor->text(), "program");
    EXPECT_TRUE(Edits.empty());
}

TEST_F(StringGridEditing, editMaskEventLimitsTheEditorButKeepsALongerCellText) {
    Grid->SetCells(1, 1, "longer than four");
    std::vector<std::pair<int, int>> prepared;
    Grid->OnGetEditMask = [&](int col, int row) {
        prepared.emplace_back(col, row);
        Grid->InplaceEditor()->setMaxLength(4);
    };
    QLineEdit* editor = OpenEditor();
    ASSERT_EQ(prepared, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(editor->text(), "longer than four");
    EXPECT_EQ(Grid->Cells(1, 1), "longer than four");

    editor->selectAll();
    QTest::keyClicks(editor, "123456");

    EXPECT_EQ(editor->text(), "1234");
    EXPECT_EQ(Grid->Cells(1, 1), "1234");
}

TEST_F(StringGridEditing, handledKeyIsDiscardedAndReachesTheHandlerFromEditorAndGrid) {
    std::vector<int> keys;
    Grid->OnKeyDown = [&](QKeyEvent* key, bool& handled) {
        keys.push_back(key->key());
        handled = key->key() == Qt::Key_X;
    };
    QTest::keyClick(Grid, Qt::Key_Down);
    QLineEdit* editor = OpenEditor();

    QTest::keyClicks(editor, "xy");

    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_X, Qt::Key_Y}));
    EXPECT_EQ(Grid->Cells(1, 2), "y");
}

TEST_F(StringGridEditing, postedCharacterReachesTheEditorLikeATypedKey) {
    QLineEdit* editor = OpenEditor();
    QTest::keyClicks(editor, "a");

    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("»")));
    QApplication::processEvents();

    EXPECT_EQ(Grid->Cells(1, 1), "a»");
}

TEST_F(StringGridEditing, enterOpensAndClosesTheEditorAndTypingReplacesTheText) {
    Grid->SetCells(1, 1, "old");

    QTest::keyClick(Grid, Qt::Key_Return);
    ASSERT_TRUE(Grid->EditorMode());
    QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
    ASSERT_FALSE(Grid->EditorMode());
    QTest::keyClicks(Grid, "n");

    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "n");
}

TEST_F(StringGridEditing, alwaysShownEditorOpensOnFocusAndFollowsTheCurrentCell) {
    Other->setFocus();
    Grid->SetOptions(Grid->Options() | goAlwaysShowEditor);
    ASSERT_FALSE(Grid->EditorMode());

    Grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Grid->EditorMode(); }));
    QLineEdit* first = Grid->InplaceEditor();
    QTest::keyClick(first, Qt::Key_Down);

    QLineEdit* second = Grid->InplaceEditor();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClicks(second, "z");
    EXPECT_EQ(Grid->Cells(1, 2), "z");
}

TEST_F(StringGridEditing, tabLeavesTheGridForTheNextControl) {
    QLineEdit* editor = OpenEditor();

    QTest::keyClick(editor, Qt::Key_Tab);

    EXPECT_TRUE(QTest::qWaitFor([this] { return Other->hasFocus(); }));
}

TEST_F(StringGridEditing, shrinkingAwayTheEditorsRowClosesTheEditor) {
    Grid->SetRow(3);
    OpenEditor();

    Grid->SetRowCount(2);

    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->RowCount(), 2);
}

} // namespace

namespace {

TEST_F(StringGridEditing, characterPostedToTheGridGoesIntoTheOpenEditor) {
    QLineEdit* editor = OpenEditor();
    QTest::keyClicks(editor, "a");

    QApplication::postEvent(Grid, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("»")));
    QApplication::processEvents();

    EXPECT_EQ(Grid->Cells(1, 1), "a»");
    EXPECT_EQ(Edits.size(), 2u);
}

struct UnusedKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool EditorOpen;
    // Null where the open editor may take the key as an edit of its own.
    const char* TextAfter;
};

void PrintTo(const UnusedKeyCase& c, std::ostream* out) {
    *out << c.Name;
}

// Counts the presses of one key that reach the window behind the grid.
class KeyCounter final : public QObject {
public:
    explicit KeyCounter(int Key) : FKey(Key) {}
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == FKey)
            ++Count;
        return false;
    }

private:
    int FKey;
};

class StringGridUnusedKeys : public StringGridEditing, public ::testing::WithParamInterface<UnusedKeyCase> {};

TEST_P(StringGridUnusedKeys, keyTheGridLeavesIsOfferedOnceAndNeverHandedBack) {
    const UnusedKeyCase c = GetParam();
    Grid->SetCells(1, 1, "keep");
    if (c.EditorOpen)
        OpenEditor();
    int offered = 0;
    Grid->OnKeyDown = [&](QKeyEvent* key, bool&) { offered += key->key() == c.Key; };
    KeyCounter window(c.Key);
    Window.installEventFilter(&window);
    QWidget* target = c.EditorOpen ? static_cast<QWidget*>(Grid->InplaceEditor()) : Grid;

    QTest::keyClick(target, c.Key, c.Modifiers);

    EXPECT_EQ(offered, 1);
    EXPECT_LE(window.Count, 1);
    if (c.TextAfter) {
        EXPECT_EQ(Grid->Cells(1, 1), c.TextAfter);
    }
    EXPECT_EQ(Grid->EditorMode(), c.EditorOpen);
    QWidget* focus = QApplication::focusWidget();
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

TEST(StringGridPainting, fixedCellsLookLikeHeadersAndLinesFollowTheOptions) {
    TStringGrid grid;
    grid.resize(200, 120);
    grid.SetColCount(2);
    grid.SetColWidths(0, 50);
    grid.SetDefaultRowHeight(20);
    grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine);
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    grid->SetRow(2);
    grid->SetCol(grid->ColCount() - 1);
    grid->SetCol(c.Col);

    const QRect cell = grid->visualRect(grid->currentIndex());
    if (c.Edge == CellEdge::LeftAtFixedColumn)
        EXPECT_EQ(cell.left(), c.Widths[0]);
    else
        EXPECT_EQ(cell.right() + 1, grid->viewport()->width());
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
                             return std::string(info.param.Name);
                         });

} // namespace
