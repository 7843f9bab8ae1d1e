/*
 * Drives the wizard page that edits ten text lines in a grid, against a simulated register whose
 * call log shows what the page asked and sent. The fixture stores a text per line in the register,
 * builds the form and shows it; showing starts the read, so limits, unsupported lines and faults
 * have to be set up before that. Tests then type into the grid's in-place editor or press Apply,
 * and compare cells, flags and the logged calls. The key tests run from one table of cases. The
 * last two tests call the page's static shift functions on a bare grid, with no form or driver.
 */
#include "components/RymProgressForm.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"
#include "tests/wizard/PageFixture.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Grid row n goes with caption purpose FirstPurpose + n - 1, since row 0 is the header: row 1 is
// 69, row 10 is 78. Tests that name 70, 71, 73 or 78 directly mean rows 2, 3, 5 and 10 and have to
// follow if this number changes.
constexpr int FirstPurpose = 69;
constexpr int LineCount = 10;

class ClishePropTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // Distinct texts "L1" to "L10" make a skipped, doubled or moved line visible in a
        // comparison.
        for (int line = 1; line <= LineCount; ++line)
            Register->SetStoredCaption(FirstPurpose + line - 1, Line(line));
    }

    static std::u16string Line(int Number) { return u"L" + QString::number(Number).toStdU16String(); }

    // The main window with the cliche tab active, as WizardShow builds it.
    void CreateWindow() {
        Form = std::make_unique<TfrmWizardDezurar>();
        // The driver has to be in place before the form is shown, because the read runs inside
        // show().
        Form->FDriver = Driver;
        Page = new TfrmWizard_ClisheProp(Form->PCClishe, TAlign::alClient, FirstPurpose, LineCount);
        // Found by object name, so the lookup has to come after the page that brings the grid.
        // Until CreateWindow has run, Grid is null.
        Grid = Form->findChild<TStringGrid*>(QStringLiteral("SGClishe"));
        Form->pagesInfo->setCurrentWidget(Form->TSCaptions);
    }

    void ShowAndRead() {
        CreateWindow();
        Form->show();
        Form->activateWindow();
        // Keyboard focus needs an active window, so the later key tests depend on this wait. A
        // failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // The editor open on line Row with the caret at Caret.
    QLineEdit* EditLine(int Row, int Caret) {
        Grid->setFocus();
        Grid->SetCol(1);
        Grid->SetRow(Row);
        // The editor opens and gets focus through the event loop, so its state is polled.
        // EditorMode is asked first, which keeps the lambda from touching an editor that is not
        // open yet.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Grid->EditorMode() && Grid->InplaceEditor()->hasFocus(); }));
        QLineEdit* editor = Grid->InplaceEditor();
        if (editor)
            editor->setCursorPosition(Caret);
        // May be null when the editor did not open, hence the ASSERT_NE in the callers before they
        // type.
        return editor;
    }

    std::vector<QString> Lines() const {
        std::vector<QString> lines;
        for (int row = 1; row <= LineCount; ++row)
            lines.push_back(Grid->Cells(1, row));
        return lines;
    }

    // Grid is a plain pointer into this form's widget tree and is valid only as long as the form
    // lives.
    std::unique_ptr<TfrmWizardDezurar> Form;
    TfrmWizard_ClisheProp* Page = nullptr;
    TStringGrid* Grid = nullptr;
};

TEST_F(ClishePropTest, pageIsBuiltInItsFontsWithTheDesignedGrid) {
    CreateWindow();

    EXPECT_EQ(QStringLiteral("MS Sans Serif"), Page->font().family());
    EXPECT_EQ(11, Page->font().pixelSize());
    EXPECT_EQ(QStringLiteral("Courier New"), Grid->font().family());
    EXPECT_EQ(11, Grid->font().pixelSize());
    EXPECT_EQ(2, Grid->ColCount());
    // The designed row count, seen because nothing has been read yet. The read raises it to 11:
    // ten lines and the header row.
    EXPECT_EQ(6, Grid->RowCount());
    EXPECT_EQ(1, Grid->FixedCols());
    EXPECT_EQ(1, Grid->FixedRows());
    EXPECT_EQ(30, Grid->ColWidths(0));
    EXPECT_EQ(277, Grid->ColWidths(1));
    EXPECT_EQ(18, Grid->DefaultRowHeight());
    // Between text rows there is a vertical line option but no horizontal one, which is why the
    // geometry test expects the editor to fill the whole row height of 18.
    EXPECT_EQ(goFixedVertLine | goFixedHorzLine | goVertLine | goEditing | goAlwaysShowEditor,
              Grid->Options());
    EXPECT_EQ(LineCount, Page->StepCount());
}

TEST_F(ClishePropTest, readingAsksTheDriverForEveryLineInOrder) {
    CreateWindow();
    Register->ClearCallLog();

    Form->show();

    CallLines expected;
    // Four calls for each of ten purposes give 40 entries. The comparison is exact, so an
    // additional driver call anywhere in the read fails here.
    for (int purpose = 69; purpose <= 78; ++purpose)
        for (std::string call : {"CaptionPurpose=" + std::to_string(purpose), std::string("GetCaption()"),
                                 std::string("MaxCaptionLength"), std::string("Caption")})
            expected.push_back(call);
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), expected));
    EXPECT_EQ(11, Grid->RowCount());
    // Tag counts the lines the register supports: 10 here, 9 in the test where one line is
    // unsupported.
    EXPECT_EQ(10, Grid->Tag());
    for (int line = 1; line <= LineCount; ++line) {
        EXPECT_EQ(QString::number(line), Grid->Cells(0, line));
        EXPECT_EQ(QString::fromStdU16String(Line(line)), Grid->Cells(1, line));
    }
}

TEST_F(ClishePropTest, textColumnIsAsWideAsTheLastReadLineInTheGridsFontPlusFour) {
    for (int purpose = 69; purpose <= 77; ++purpose)
        Register->SetMaxCaptionLength(purpose, 40);
    // The last line differs from the other nine, so a width taken from the first or the longest
    // line would come out as 40 characters and fail.
    Register->SetMaxCaptionLength(78, 32);

    ShowAndRead();

    // The header cell of the text column carries the line length in its object slot. With a space
    // 7 pixels wide, a length of 32 would give a column of 32 * 7 + 4 = 228 pixels.
    EXPECT_EQ(32, Grid->Objects(1, 0));
    EXPECT_EQ(32 * QFontMetrics(Grid->font()).horizontalAdvance(QLatin1Char(' ')) + 4, Grid->ColWidths(1));
}

TEST_F(ClishePropTest, unsupportedLastLineLeavesTheTextColumnAsWideAsTheLineBefore) {
    for (int purpose = 69; purpose <= 77; ++purpose)
        Register->SetMaxCaptionLength(purpose, 40);
    Register->SetCaptionSupport(78, -3840);

    ShowAndRead();

    EXPECT_EQ(40, Grid->Objects(1, 0));
    EXPECT_EQ(40 * QFontMetrics(Grid->font()).horizontalAdvance(QLatin1Char(' ')) + 4, Grid->ColWidths(1));
}

TEST_F(ClishePropTest, editorTakesNoMoreCharactersThanTheLineLength) {
    Register->SetMaxCaptionLength(78, 5);
    ShowAndRead();
    QLineEdit* editor = EditLine(2, 0);
    ASSERT_NE(nullptr, editor);
    // Without this, "L2" would already take two of the five places and only three typed characters
    // would fit.
    editor->setText(QString());

    QTest::keyClicks(editor, QStringLiteral("abcdefgh"));

    EXPECT_EQ(QStringLiteral("abcde"), editor->text());
    // The cell follows while the editor is still open; no change of row is needed to store the
    // text.
    EXPECT_EQ(QStringLiteral("abcde"), Grid->Cells(1, 2));
    EXPECT_TRUE(Page->FModified);
}

TEST_F(ClishePropTest, unsupportedLineShowsEmptyAndLaterLinesAreWrittenBackUnchanged) {
    Register->SetCaptionSupport(73, -3840);
    ShowAndRead();
    // Reports a change without typing, so that what gets written is exactly what the read put into
    // the grid.
    Form->PageModified(Page);
    Register->ClearCallLog();

    Form->btnApplyClick();

    EXPECT_TRUE(Grid->isEnabled());
    EXPECT_EQ(9, Grid->Tag());
    EXPECT_EQ(QString(), Grid->Cells(1, 5));
    EXPECT_EQ(QStringLiteral("L10"), Grid->Cells(1, 10));
    EXPECT_TRUE(CallLogContainsInOrder(Register->CallLog(),
                                       {"CaptionPurpose=78", "Caption=\"L10\"", "SetCaption()"}));
}

TEST_F(ClishePropTest, firstLineUnsupportedDisablesTheGrid) {
    Register->SetCaptionSupport(69, -3840);

    ShowAndRead();

    EXPECT_FALSE(Grid->isEnabled());
}

TEST_F(ClishePropTest, applyingWritesAllTenLinesTouchedOrNotThenTheModeCalls) {
    ShowAndRead();
    // Caret 2 stands behind "L2", so the typed character gives "L2x".
    QLineEdit* editor = EditLine(2, 2);
    ASSERT_NE(nullptr, editor);
    QTest::keyClicks(editor, QStringLiteral("x"));
    ASSERT_TRUE(Form->btnApply->isEnabled());
    Register->ClearCallLog();

    Form->btnApply->click();

    CallLines expected;
    for (int line = 1; line <= LineCount; ++line) {
        const std::string text = line == 2 ? "L2x" : QString::fromStdU16String(Line(line)).toStdString();
        for (std::string call : {"CaptionPurpose=" + std::to_string(FirstPurpose + line - 1),
                                 "Caption=\"" + text + "\"", std::string("SetCaption()")})
            expected.push_back(call);
    }
    // These calls come once, after the last line. Together with three calls per line that makes 10
    // * 3 + 4 = 34 entries.
    for (const char* call : {"ResetMode()", "Mode=4", "SetMode()", "CaptionTable=0"})
        expected.push_back(call);
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), expected));
    EXPECT_EQ(QStringLiteral("L2x"), QString::fromStdU16String(Register->StoredCaption(70)));
}

TEST_F(ClishePropTest, failedLineEndsTheReadThere) {
    CreateWindow();
    // The fourth GetCaption belongs to purpose 69 + 3 = 72. The fault is set before show(), which
    // does the reading.
    Register->FailMember("GetCaption", 4, -1, QStringLiteral("Нет связи"));
    TExceptionDisplayAnswer answer;
    Register->ClearCallLog();

    Form->show();

    EXPECT_EQ(QStringList{QStringLiteral("Нет связи")}, answer.Texts());
    // A read that broke off leaves the page still marked as needing one.
    EXPECT_TRUE(Page->FNeedRead);
    const CallLines log = Register->CallLog();
    ASSERT_FALSE(log.empty());
    // Asking for the error text is the last call, so none of the lines after 72 was requested.
    EXPECT_EQ("ResultDescription", log.back());
    EXPECT_TRUE(CallLogContainsInOrder(log, {"CaptionPurpose=72", "GetCaption()", "ResultDescription"}));
}

TEST_F(ClishePropTest, editorOpenedOnLineOneBeforeTheReadTakesTheLengthOfTheLastLineRead) {
    for (int purpose = FirstPurpose; purpose < FirstPurpose + LineCount; ++purpose)
        Register->SetMaxCaptionLength(purpose, 8);
    Register->SetMaxCaptionLength(FirstPurpose + LineCount - 1, 5);
    CreateWindow();
    // Starting on another tab, with the focus in a field there, makes the click on the tab below
    // the event that brings up the page and its grid.
    Form->pagesInfo->setCurrentWidget(Form->TSCommon);
    auto* otherPage = new QLineEdit(Form->PCCommon);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    otherPage->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherPage->hasFocus(); }));

    QTabBar* tabs = Form->pagesInfo->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(Form->pagesInfo->indexOf(Form->TSCaptions)).center());
    ASSERT_EQ(Form->TSCaptions, Form->pagesInfo->currentWidget());
    // No cell is chosen here, unlike in EditLine: the editor has to open on row 1 through the tab
    // change alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid->EditorMode() && Grid->InplaceEditor()->hasFocus(); }));
    QLineEdit* editor = Grid->InplaceEditor();
    ASSERT_EQ(1, Grid->Row());
    // The first key then replaces "L1", which leaves all five places for typed text.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abcdefgh"));

    EXPECT_EQ(QStringLiteral("abcde"), editor->text());
    EXPECT_EQ(QStringLiteral("abcde"), Grid->Cells(1, 1));
}

TEST_F(ClishePropTest, afterWritingALineShowsWhatTheRegisterHolds) {
    ShowAndRead();
    QLineEdit* editor = EditLine(2, 0);
    ASSERT_NE(nullptr, editor);
    editor->selectAll();
    TypeText(editor, QStringLiteral("Grüße»"));

    Form->btnApply->click();

    // The simulated register stores ü and ß as question marks and keeps the » sign. The stored
    // text thus differs from the typed one, and the cell and editor checks below can tell a
    // refreshed line from an untouched one.
    EXPECT_EQ(u"Gr??e»", Register->StoredCaption(70));
    EXPECT_EQ(QStringLiteral("Gr??e»"), Grid->Cells(1, 2));
    EXPECT_EQ(QStringLiteral("Gr??e»"), editor->text());
    EXPECT_EQ(QStringLiteral("L3"), Grid->Cells(1, 3));
    EXPECT_FALSE(Form->btnApply->isEnabled()) << "what the program shows is no change of the page";
}

TEST_F(ClishePropTest, lineEditorCoversTheTextColumnInsideItsLine) {
    ShowAndRead();

    QLineEdit* editor = EditLine(2, 0);

    ASSERT_NE(nullptr, editor);
    const QRect cell = Grid->visualRect(Grid->currentIndex());
    // One pixel of the column's width belongs to the grid line on the right; the height is the
    // full default row height.
    EXPECT_EQ(QRect(cell.left(), cell.top(), Grid->ColWidths(1) - 1, 18), editor->geometry())
        << "the vertical line right of the cell stays in view; no line below it";
}

// One row of the key table. Line3 and Line10 are stored before the read, the other lines keep
// their "L" texts, and Expected is the complete text column after the key. The table fills the
// fields by position, so their order matters.
struct KeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Row;
    int Caret;
    int Selected; // characters selected backwards from the caret's end, 0 for none
    const char* Line3;
    const char* Line10;
    std::vector<const char*> Expected;
    bool Moved; // lines moved: the page is modified and the caret is at the start of the line
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ClisheKeyTest : public ClishePropTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ClisheKeyTest, enterInsertsAndDeleteRemovesEmptyLinesOnlyWhenPlainAtTheStart) {
    const KeyCase& c = GetParam();
    Register->SetStoredCaption(71, QString::fromUtf8(c.Line3).toStdU16String());
    Register->SetStoredCaption(78, QString::fromUtf8(c.Line10).toStdU16String());
    ShowAndRead();
    QLineEdit* editor = EditLine(c.Row, c.Caret);
    ASSERT_NE(nullptr, editor);
    if (c.Selected > 0)
        editor->setSelection(c.Caret + c.Selected, -c.Selected);
    ASSERT_EQ(c.Caret, editor->cursorPosition());

    // Sent to the window and not to the editor, so the key passes through the window's own
    // handling before it reaches the focused widget.
    QTest::keyClick(Form->windowHandle(), c.Key, c.Modifiers);

    std::vector<QString> expected;
    for (const char* line : c.Expected)
        expected.push_back(QString::fromUtf8(line));
    EXPECT_EQ(expected, Lines());
    EXPECT_EQ(c.Moved, Page->FModified);
    if (c.Moved) {
        ASSERT_NE(nullptr, Grid->InplaceEditor());
        EXPECT_EQ(0, Grid->InplaceEditor()->cursorPosition());
        // The editor stays on its row and has to show the text that moved there: nothing after
        // Enter on row 3, "L4" after Delete on an empty row 3.
        EXPECT_EQ(Grid->Cells(1, c.Row), Grid->InplaceEditor()->text());
    }
}

TEST_F(ClishePropTest, plainDeleteOnALineWithTextDeletesOneCharacterAndReportsTheChange) {
    ShowAndRead();
    ASSERT_NE(nullptr, EditLine(3, 0));

    QTest::keyClick(Form->windowHandle(), Qt::Key_Delete);

    EXPECT_EQ(QStringLiteral("3"), Grid->Cells(1, 3));
    EXPECT_EQ(QStringLiteral("L4"), Grid->Cells(1, 4));
    EXPECT_TRUE(Page->FModified);
}

TEST_F(ClishePropTest, unhandledEnterInTheGridPressesNoButton) {
    // With text in the last line Enter cannot insert a line, so the key remains unhandled and
    // could reach a default button.
    Register->SetStoredCaption(78, u"L10");
    ShowAndRead();
    ASSERT_NE(nullptr, EditLine(3, 0));
    Register->ClearCallLog();
    const TModalWatchdog watchdog(3000);

    QTest::keyClick(Form->windowHandle(), Qt::Key_Return);

    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

const std::vector<const char*> Unchanged{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", ""};

// Each refused case breaks one condition of a working one. Enter inserts only with the caret at
// the start, no selection, no Shift, Ctrl or Alt, an empty last line to give up, and a row above
// the last. Delete removes only an empty line above the last, without those modifiers. The keypad
// modifier does not count as one.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClisheKeyTest,
    ::testing::Values(
        KeyCase{"EnterAtStartWithLastLineEmpty",
                Qt::Key_Return,
                {},
                3,
                0,
                0,
                "L3",
                "",
                {"L1", "L2", "", "L3", "L4", "L5", "L6", "L7", "L8", "L9"},
                true},
        KeyCase{"KeypadEnterAtStart",
                Qt::Key_Enter,
                Qt::KeypadModifier,
                3,
                0,
                0,
                "L3",
                "",
                {"L1", "L2", "", "L3", "L4", "L5", "L6", "L7", "L8", "L9"},
                true},
        KeyCase{"EnterWithLastLineHoldingText",
                Qt::Key_Return,
                {},
                3,
                0,
                0,
                "L3",
                "L10",
                {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"},
                false},
        KeyCase{"EnterWithCaretInside", Qt::Key_Return, {}, 3, 1, 0, "L3", "", Unchanged, false},
        KeyCase{"EnterWithSelection", Qt::Key_Return, {}, 3, 0, 2, "L3", "", Unchanged, false},
        KeyCase{"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier, 3, 0, 0, "L3", "", Unchanged, false},
        KeyCase{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, 3, 0, 0, "L3", "", Unchanged, false},
        KeyCase{"AltEnter", Qt::Key_Return, Qt::AltModifier, 3, 0, 0, "L3", "", Unchanged, false},
        KeyCase{"EnterOnEmptyLastLine", Qt::Key_Return, {}, 10, 0, 0, "L3", "", Unchanged, false},
        KeyCase{"DeleteOnEmptyLine",
                Qt::Key_Delete,
                {},
                3,
                0,
                0,
                "",
                "L10",
                {"L1", "L2", "L4", "L5", "L6", "L7", "L8", "L9", "L10", ""},
                true},
        KeyCase{"ShiftDeleteOnEmptyLine",
                Qt::Key_Delete,
                Qt::ShiftModifier,
                3,
                0,
                0,
                "",
                "L10",
                {"L1", "L2", "", "L4", "L5", "L6", "L7", "L8", "L9", "L10"},
                false},
        KeyCase{"CtrlDeleteOnEmptyLine",
                Qt::Key_Delete,
                Qt::ControlModifier,
                3,
                0,
                0,
                "",
                "L10",
                {"L1", "L2", "", "L4", "L5", "L6", "L7", "L8", "L9", "L10"},
                false},
        KeyCase{"AltDeleteOnEmptyLine",
                Qt::Key_Delete,
                Qt::AltModifier,
                3,
                0,
                0,
                "",
                "L10",
                {"L1", "L2", "", "L4", "L5", "L6", "L7", "L8", "L9", "L10"},
                false},
        KeyCase{"DeleteOnEmptyLastLine", Qt::Key_Delete, {}, 10, 0, 0, "L3", "", Unchanged, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

TEST(ClisheShiftCellsTest, shiftingMovesTextAndObjectsOfOneColumnAndLeavesTheVacatedRow) {
    TStringGrid grid;
    // Column 2 is filled too, to show that a shift of column 1 leaves its neighbour alone.
    grid.SetColCount(3);
    grid.SetRowCount(5);
    for (int row = 1; row < 5; ++row) {
        grid.SetCells(1, row, QString::number(row));
        grid.SetObjects(1, row, row * 10);
        grid.SetCells(2, row, QStringLiteral("c") + QString::number(row));
    }

    // From row 2 on, each cell is copied one row down: 1, 2, 3, 4 becomes 1, 2, 2, 3. The last
    // text drops out, and row 2 keeps its old text, so clearing it is left to the caller.
    TfrmWizard_ClisheProp::ShiftCellsDown(&grid, 1, 2);

    EXPECT_EQ(QStringLiteral("1"), grid.Cells(1, 1));
    EXPECT_EQ(QStringLiteral("2"), grid.Cells(1, 2));
    EXPECT_EQ(QStringLiteral("2"), grid.Cells(1, 3));
    EXPECT_EQ(QStringLiteral("3"), grid.Cells(1, 4));
    EXPECT_EQ(30, grid.Objects(1, 4));
    EXPECT_EQ(QStringLiteral("c4"), grid.Cells(2, 4));

    // Works on the result above: 1, 2, 2, 3 becomes 2, 2, 3, 3. Here the last row is the one that
    // keeps its text.
    TfrmWizard_ClisheProp::ShiftCellsUp(&grid, 1, 1);

    EXPECT_EQ(QStringLiteral("2"), grid.Cells(1, 1));
    EXPECT_EQ(QStringLiteral("2"), grid.Cells(1, 2));
    EXPECT_EQ(QStringLiteral("3"), grid.Cells(1, 3));
    EXPECT_EQ(QStringLiteral("3"), grid.Cells(1, 4));
    EXPECT_EQ(20, grid.Objects(1, 1));
}

TEST(ClisheShiftCellsTest, shiftingFromTheLastRowOrBeyondDoesNothing) {
    TStringGrid grid;
    grid.SetRowCount(4);
    for (int row = 1; row < 4; ++row)
        grid.SetCells(1, row, QString::number(row));

    TfrmWizard_ClisheProp::ShiftCellsDown(&grid, 1, 3);
    TfrmWizard_ClisheProp::ShiftCellsUp(&grid, 1, 3);
    // Row 7 lies outside the four rows of this grid and must be ignored like the last row, which
    // has no row below it to copy to or from.
    TfrmWizard_ClisheProp::ShiftCellsDown(&grid, 1, 7);

    EXPECT_EQ(QStringLiteral("1"), grid.Cells(1, 1));
    EXPECT_EQ(QStringLiteral("2"), grid.Cells(1, 2));
    EXPECT_EQ(QStringLiteral("3"), grid.Cells(1, 3));
}

} // namespace
