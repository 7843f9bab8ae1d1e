// The number edit: its text filter driven by real key, paste, cut and context-menu events, the
// range check when the focus leaves, stepping by keys and buttons, Value, and the button layout.

#include "NumberEditFixture.h"

#include "components/RymIntNumberEdit.h"
#include "tests/support/SpontaneousWheel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <climits>
#include <functional>
#include <memory>

namespace {

using TAction = std::function<void(TRymIntNumberEdit&)>;

// Each character goes in as its own key event, so the filter decides on every keystroke
// separately. The pointer is kept until the action runs, which is fine only because the callers
// pass string literals.
TAction Type(const char* keys) {
    return [keys](TRymIntNumberEdit& edit) { QTest::keyClicks(&edit, QString::fromUtf8(keys)); };
}

TAction Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return [key, modifiers](TRymIntNumberEdit& edit) { QTest::keyClick(&edit, key, modifiers); };
}

// Takes a QString by value because one case pastes a text built at run time. The clipboard is
// filled when the action runs, after the case has set up its text and selection.
TAction PasteKey(QString text) {
    return [text](TRymIntNumberEdit& edit) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    };
}

// Text dragged from elsewhere and dropped at the far right, after the last character.
TAction Drop(const char* text) {
    // The mime data lives on the stack and both events only point to it. That holds because
    // sendEvent delivers synchronously, so nothing refers to the data once the lambda returns;
    // posting the events instead would leave dangling pointers.
    return [text](TRymIntNumberEdit& edit) {
        QMimeData data;
        data.setText(QString::fromUtf8(text));
        // Qt delivers a drop only to a widget that has taken the drag in.
        QDragEnterEvent enter(QPoint(100, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &enter);
        QDropEvent drop(QPointF(100, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &drop);
    };
}

// Text an input method commits at the caret.
TAction Compose(const char* text) {
    // The commit string is given no replacement range, so it goes in at the caret or over the
    // selection. Such text arrives without a key event, so a filter hooked only to key presses
    // would miss it.
    return [text](TRymIntNumberEdit& edit) {
        QInputMethodEvent compose;
        compose.setCommitString(QString::fromUtf8(text));
        QCoreApplication::sendEvent(&edit, &compose);
    };
}

// One row of the filter table: the shape of the number, the text and selection before, one user
// action, and the text, selection and change count expected after it. A refused action must
// restore the selection as well as the text.
struct FilterCase {
    const char* Name;
    bool Signed;
    int MinValue;
    int MaxValue;
    const char* Before;
    // Handed to setSelection together with the length. Length 0 only places the caret, and a
    // negative length selects backwards: 3 with -2 on "123" selects "23" and leaves the caret at
    // 1.
    int SelectionStart;
    int SelectionLength;
    TAction Act;
    const char* After;
    // Start of the selection if one is left, otherwise the caret position.
    int AfterStart;
    int AfterLength;
    // Compared with the fixture's count without a baseline, so setting the bounds and the starting
    // text must not count as a change.
    int Changes;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.Name;
}

class FilterTest : public NumberEditFixture, public ::testing::WithParamInterface<FilterCase> {};

// Runs one row. The signed flag and the bounds are set before the text, because SetText is itself
// judged by them.
TEST_P(FilterTest, keepsTheTextANumberOfItsShape) {
    const FilterCase& c = GetParam();
    rmeLSpacing->SetSigned(c.Signed);
    rmeLSpacing->SetMinValue(c.MinValue);
    rmeLSpacing->SetMaxValue(c.MaxValue);
    ShowFocused();
    rmeLSpacing->SetText(QString::fromUtf8(c.Before));
    // Fatal, since a starting text the edit did not take would make the rest of the row test
    // something else.
    ASSERT_EQ(rmeLSpacing->text(), QString::fromUtf8(c.Before));
    // Comes after the text, because replacing the text of a line edit drops its selection.
    rmeLSpacing->setSelection(c.SelectionStart, c.SelectionLength);

    c.Act(*rmeLSpacing);

    EXPECT_EQ(rmeLSpacing->text(), QString::fromUtf8(c.After));
    // selectionStart is -1 when nothing is selected, so the caret position stands in for it.
    const int start =
        rmeLSpacing->hasSelectedText() ? rmeLSpacing->selectionStart() : rmeLSpacing->cursorPosition();
    EXPECT_EQ(start, c.AfterStart);
    EXPECT_EQ(rmeLSpacing->selectionLength(), c.AfterLength);
    EXPECT_EQ(Changes(), c.Changes);
}

// 10485760 digits and nothing else, so the paste cannot be turned down for holding a letter.
// QString shares its data, so the copies taken by the table and the lambda do not multiply the
// memory.
const QString TenMegabytes(10 * 1024 * 1024, u'7');

// The result of the whole edit is judged, not the inserted text alone. Delete over all of "12"
// would leave nothing and is refused, while "0" over the same selection is accepted; "0" in front
// of "7" would give "07" and is refused. "214748364" takes a 7, which makes INT_MAX, but not an 8,
// which makes 2147483648. Typing may pass the bounds, so "99" becomes "999" with a maximum of 255,
// but a paste or a drop that turns "3" into "300" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"DeleteOfAll", false, 0, 255, "12", 0, 2, Key(Qt::Key_Delete), "12", 0, 2, 0},
        FilterCase{"BackspaceOfAll", false, 0, 255, "12", 0, 2, Key(Qt::Key_Backspace), "12", 0, 2, 0},
        FilterCase{"LeadingZero", false, 0, 255, "7", 0, 0, Type("0"), "7", 0, 0, 0},
        FilterCase{"ZeroOverAll", false, 0, 255, "12", 0, 2, Type("0"), "0", 1, 0, 1},
        FilterCase{"Digit", false, 0, 255, "1", 1, 0, Type("2"), "12", 2, 0, 1},
        FilterCase{"BoundsOffWhileTyping", false, 0, 255, "99", 2, 0, Type("9"), "999", 3, 0, 1},
        FilterCase{"Comma", false, 0, 255, "5", 1, 0, Type(","), "5", 1, 0, 0},
        FilterCase{"Point", false, 0, 255, "5", 1, 0, Type("."), "5", 1, 0, 0},
        FilterCase{"Letter", false, 0, 255, "5", 1, 0, Type("x"), "5", 1, 0, 0},
        FilterCase{"MinusUnsigned", false, 0, 255, "5", 0, 0, Type("-"), "5", 0, 0, 0},
        FilterCase{"MinusSigned", true, -9, 255, "5", 0, 0, Type("-"), "-5", 1, 0, 1},
        FilterCase{"LoneMinus", true, -9, 255, "0", 0, 1, Type("-"), "0", 0, 1, 0},
        FilterCase{"SecondMinus", true, -9, 255, "-5", 2, 0, Type("-"), "-5", 2, 0, 0},
        FilterCase{"MinusInside", true, 0, 255, "15", 1, 0, Type("-"), "15", 1, 0, 0},
        FilterCase{"MinusZeroDigit", true, -99, 255, "-0", 2, 0, Type("7"), "-0", 2, 0, 0},
        FilterCase{"ElevenDigits", false, 0, INT_MAX, "1234567890", 10, 0, Type("1"), "1234567890", 10, 0, 0},
        FilterCase{"BeyondInt", false, 0, INT_MAX, "214748364", 9, 0, Type("8"), "214748364", 9, 0, 0},
        FilterCase{"IntMax", false, 0, INT_MAX, "214748364", 9, 0, Type("7"), "2147483647", 10, 0, 1},
        FilterCase{"BackwardSelectionKept", false, 0, 255, "123", 3, -2, Type("x"), "123", 1, 2, 0},
        FilterCase{"PasteOutOfRange", false, 0, 255, "3", 1, 0, PasteKey("00"), "3", 1, 0, 0},
        FilterCase{"PasteInRange", false, 0, 255, "7", 0, 1, PasteKey("25"), "25", 2, 0, 1},
        FilterCase{"PasteLetters", false, 0, 255, "12", 0, 1, PasteKey("abc"), "12", 0, 1, 0},
        FilterCase{"PasteTenMegabytes", false, 0, INT_MAX, "12", 1, 0, PasteKey(TenMegabytes), "12", 1, 0, 0},
        FilterCase{"PasteControlCharacters", false, 0, 255, "1", 1, 0, PasteKey("\t2\r\n\x01"), "1", 1, 0, 0},
        FilterCase{"PasteArabicDigits", false, 0, 255, "1", 1, 0, PasteKey("\u0661\u0662"), "1", 1, 0, 0},
        FilterCase{"PasteArabicSeparator", false, 0, 255, "1", 1, 0, PasteKey("\u066b5"), "1", 1, 0, 0},
        FilterCase{"PasteDecimalComma", false, 0, 255, "1", 1, 0, PasteKey(",5"), "1", 1, 0, 0},
        FilterCase{"PasteDecimalPoint", false, 0, 255, "1", 1, 0, PasteKey(".5"), "1", 1, 0, 0},
        FilterCase{"PasteNoBreakSpace", false, 0, 255, "1", 1, 0, PasteKey("\u00a02"), "1", 1, 0, 0},
        FilterCase{"CutOfAll", false, 0, 255, "12", 0, 2, Key(Qt::Key_X, Qt::ControlModifier), "12", 0, 2, 0},
        FilterCase{"CutOfPart", false, 0, 255, "123", 2, 1, Key(Qt::Key_X, Qt::ControlModifier), "12", 2, 0,
                   1},
        FilterCase{"DigitAfterZero", false, 0, 255, "0", 1, 0, Type("5"), "0", 1, 0, 0},
        FilterCase{"DropOutOfRange", false, 0, 255, "3", 1, 0, Drop("00"), "3", 1, 0, 0},
        FilterCase{"DropInRange", false, 0, 255, "7", 1, 0, Drop("5"), "75", 2, 0, 1},
        FilterCase{"DropLetters", false, 0, 255, "12", 2, 0, Drop("x"), "12", 2, 0, 0},
        FilterCase{"ComposeLetter", false, 0, 255, "5", 1, 0, Compose("x"), "5", 1, 0, 0},
        FilterCase{"ComposeDigit", false, 0, 255, "5", 1, 0, Compose("2"), "52", 2, 0, 1}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.Name); });

TEST_F(NumberEditFixture, editorDisabledRefusesTypingCuttingPastingAndClearingButSteps) {
    rmeLSpacing->SetEditorEnabled(false);
    ShowFocused();
    // Written after the editor was disabled: the block concerns the user's edits, and a text set
    // by the program must still arrive.
    rmeLSpacing->SetText("12");
    QGuiApplication::clipboard()->setText("3");

    QTest::keyClicks(rmeLSpacing, "4");
    // Gives the paste, cut and delete below something to act on. With a bare caret at the end, cut
    // and Delete would change nothing even in an enabled editor.
    rmeLSpacing->selectAll();
    QTest::keyClick(rmeLSpacing, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(rmeLSpacing, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(rmeLSpacing, Qt::Key_Delete);
    // These calls bypass the key handling, so the methods themselves have to respect the disabled
    // editor.
    rmeLSpacing->CutToClipboard();
    rmeLSpacing->PasteFromClipboard();
    rmeLSpacing->ClearSelection();
    Drop("3")(*rmeLSpacing);
    Compose("5")(*rmeLSpacing);
    // One check serves for all the attempts above. The count of 0 also rules out two edits that
    // cancelled each other out.
    EXPECT_EQ(rmeLSpacing->text(), "12");
    EXPECT_EQ(Changes(), 0);

    // Stepping is not editing, so the arrow key still works and counts as one change.
    QTest::keyClick(rmeLSpacing, Qt::Key_Up);
    EXPECT_EQ(rmeLSpacing->text(), "13");
    EXPECT_EQ(Changes(), 1);
}

struct StepCase {
    const char* Name;
    int MinValue;
    int MaxValue;
    const char* Before;
    Qt::Key Key;
    const char* After;
    // Must be 0 or 1, because the test also expects the modified flag to be set exactly when this
    // is 1.
    int Changes;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.Name;
}

class StepTest : public NumberEditFixture, public ::testing::WithParamInterface<StepCase> {};

// Brings the edit to the starting text by whichever way accepts it, then measures one arrow key on
// its own.
TEST_P(StepTest, arrowKeysStepThroughTheForcedBoundCheck) {
    const StepCase& c = GetParam();
    rmeLSpacing->SetSigned(true);
    rmeLSpacing->SetMinValue(c.MinValue);
    rmeLSpacing->SetMaxValue(c.MaxValue);
    ShowFocused();
    rmeLSpacing->SetText(c.Before);
    // SetText does not leave "999" in an edit bounded by 0 and 255, nor "0" in one bounded by 1
    // and 9999, so those rows type their text instead. The selection makes the typed digits
    // replace what is there rather than add to it.
    if (rmeLSpacing->text() != c.Before) {
        // Texts beyond the bounds can only be typed.
        rmeLSpacing->selectAll();
        QTest::keyClicks(rmeLSpacing, c.Before);
    }
    ASSERT_EQ(rmeLSpacing->text(), c.Before);
    // Typing the starting text raises changes of its own, so only the difference from here on
    // belongs to the step.
    const int changesBefore = Changes();
    // Typing also sets the modified flag; clearing it lets the later check speak for the step
    // alone.
    rmeLSpacing->setModified(false);

    QTest::keyClick(rmeLSpacing, c.Key);

    EXPECT_EQ(rmeLSpacing->text(), c.After);
    EXPECT_EQ(Changes() - changesBefore, c.Changes);
    EXPECT_EQ(rmeLSpacing->isModified(), c.Changes == 1);
}

// From "999" with a maximum of 255 both arrows land on 255, because 1000 and 998 are both above
// it. From "0" with a minimum of 1, Up gives 1, which is in range. At INT_MAX and INT_MIN one more
// step does not fit an int, so the text must stay as it is and no change may be raised. Equal
// bounds of 0 and 0 leave no room for a step.
INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         ::testing::Values(StepCase{"UpAtMax", 0, 255, "255", Qt::Key_Up, "255", 0},
                                           StepCase{"UpAboveMax", 0, 255, "999", Qt::Key_Up, "255", 1},
                                           StepCase{"Up", 0, 255, "7", Qt::Key_Up, "8", 1},
                                           StepCase{"DownAtMin", 0, 255, "0", Qt::Key_Down, "0", 0},
                                           StepCase{"Down", 0, 255, "10", Qt::Key_Down, "9", 1},
                                           StepCase{"DownAboveMax", 0, 255, "999", Qt::Key_Down, "255", 1},
                                           StepCase{"UpBelowMin", 1, 9999, "0", Qt::Key_Up, "1", 1},
                                           StepCase{"EqualBoundsRefuse", 0, 0, "0", Qt::Key_Up, "0", 0},
                                           StepCase{"UpStopsAtIntMax", INT_MIN, INT_MAX, "2147483647",
                                                    Qt::Key_Up, "2147483647", 0},
                                           StepCase{"DownStopsAtIntMin", INT_MIN, INT_MAX, "-2147483648",
                                                    Qt::Key_Down, "-2147483648", 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // googletest requires these names to be unique within the suite and
                             // made of letters, digits and underscores, so a new row needs a Name
                             // of that kind.
                             return std::string(info.param.Name);
                         });

TEST_F(NumberEditFixture, readOnlyDoesNotStepByKeysOrButtons) {
    rmeLSpacing->setReadOnly(true);
    ShowFocused();
    rmeLSpacing->SetValue(5);

    QTest::keyClick(rmeLSpacing, Qt::Key_Up);
    // The point (4, 4) lies in the half of the diagonal button that steps up, so an edit that was
    // not read-only would show 6.
    QTest::mouseClick(rmeLSpacing->DiagonalSpin(), Qt::LeftButton, {}, {4, 4});

    EXPECT_EQ(rmeLSpacing->text(), "5");
    EXPECT_EQ(Changes(), 0);
}

// --- Value

TEST_F(NumberEditFixture, valueFromTheProgramClampsAndRaisesNoChange) {
    // The fixture's edit accepts 0 to 255, so 300 ends at 255 and -5 at 0.
    rmeLSpacing->SetValue(300);
    EXPECT_EQ(rmeLSpacing->text(), "255");
    rmeLSpacing->SetValue(-5);
    EXPECT_EQ(rmeLSpacing->Value(), 0);
    // With the bounds moved to 1 and 9999, the value 10000 is one too high and ends at 9999. None
    // of these writes may count as a change by the user.
    rmeLSpacing->SetMinValue(1);
    rmeLSpacing->SetMaxValue(9999);
    rmeLSpacing->SetValue(10000);

    EXPECT_EQ(rmeLSpacing->Value(), 9999);
    EXPECT_EQ(Changes(), 0);
}

// Uses an edit of its own, whose bounds are still both 0. A value outside equal bounds is turned
// down, not clamped as in the test above.
TEST_F(NumberEditFixture, valueBeyondEqualBoundsIsRefusedAndTheOldTextComesBackSelected) {
    TRymIntNumberEdit edit;
    edit.SetValue(300);

    EXPECT_EQ(edit.text(), "0");
    // The text alone would not tell a refusal from a clamp to 0, since both leave "0". The
    // selection does.
    EXPECT_EQ(edit.selectedText(), "0");
}

TEST_F(NumberEditFixture, textStartsAsZeroWithTheConstructorDefaults) {
    TRymIntNumberEdit edit;

    EXPECT_EQ(edit.text(), "0");
    EXPECT_FALSE(edit.Signed());
    EXPECT_FALSE(edit.MaxBoundCheck());
    EXPECT_FALSE(edit.MinBoundCheck());
    EXPECT_FALSE(edit.UpDownButtons());
    EXPECT_TRUE(edit.EditorEnabled());
    EXPECT_EQ(edit.UpDownType(), udtDiagonalSpin);
    EXPECT_EQ(edit.Increment(), 1);
    EXPECT_EQ(edit.IntDecimals(), 10);
    // Both bounds start at 0, so an edit has to be given its range before it can take a value such
    // as the 300 above.
    EXPECT_EQ(edit.MaxValue(), 0);
    EXPECT_EQ(edit.MinValue(), 0);
}

// setText, clear and insert are inherited from QLineEdit and can be called on the edit like its
// own methods. Each is tried with a result that is no number: letters, an empty text and "12x".
// The last write is a number and has to get through without raising a change.
TEST_F(NumberEditFixture, qtsOwnWritesCannotLeaveANonNumberBehind) {
    rmeLSpacing->SetValue(12);

    rmeLSpacing->setText("abc");
    EXPECT_EQ(rmeLSpacing->text(), "12");
    rmeLSpacing->clear();
    EXPECT_EQ(rmeLSpacing->text(), "12");
    rmeLSpacing->insert("x");
    EXPECT_EQ(rmeLSpacing->text(), "12");
    rmeLSpacing->setText("200");

    EXPECT_EQ(rmeLSpacing->Value(), 200);
    EXPECT_EQ(Changes(), 0);
}

// The opposite of the BoundsOffWhileTyping row: with both checks on, each keystroke is held to the
// range at once. Appending 5 to "25" gives 255, above 99, and Backspace gives 2, below 10, so both
// are refused.
TEST_F(NumberEditFixture, boundChecksWhileTypingRefuseOutOfRangeKeystrokes) {
    rmeLSpacing->SetMaxBoundCheck(true);
    rmeLSpacing->SetMinBoundCheck(true);
    rmeLSpacing->SetMinValue(10);
    rmeLSpacing->SetMaxValue(99);
    ShowFocused();
    rmeLSpacing->SetValue(25);
    // At the end, so that the digit is appended and Backspace removes the last digit.
    rmeLSpacing->setCursorPosition(2);

    QTest::keyClicks(rmeLSpacing, "5");
    EXPECT_EQ(rmeLSpacing->text(), "25");
    QTest::keyClick(rmeLSpacing, Qt::Key_Backspace);

    EXPECT_EQ(rmeLSpacing->text(), "25");
}

// --- context menu

void Trigger(TRymIntNumberEdit& edit, const QString& name) {
    // The menu owns its actions, so it has to live until trigger returns. It is never executed, so
    // no popup loop blocks the test.
    std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    for (QAction* action : menu->actions())
        if (action->objectName() == name) {
            // trigger does nothing on a disabled action, and a refusal expected by the caller
            // would then pass for the wrong reason.
            EXPECT_TRUE(action->isEnabled()) << name.toStdString();
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no action " << name.toStdString();
}

TEST_F(NumberEditFixture, contextMenuPasteAndDeleteGoThroughTheFilter) {
    ShowFocused();
    rmeLSpacing->SetValue(7);
    rmeLSpacing->selectAll();
    // 300 is above the maximum of 255, so the paste must leave "7" in place and still selected.
    QGuiApplication::clipboard()->setText("300");

    Trigger(*rmeLSpacing, "edit-paste");
    EXPECT_EQ(rmeLSpacing->text(), "7");
    EXPECT_EQ(rmeLSpacing->selectedText(), "7");

    QGuiApplication::clipboard()->setText("25");
    Trigger(*rmeLSpacing, "edit-paste");
    EXPECT_EQ(rmeLSpacing->text(), "25");

    // Deleting the whole text would leave it empty, which is no number. Of the three menu actions
    // only the paste of 25 counts as a change.
    rmeLSpacing->selectAll();
    Trigger(*rmeLSpacing, "edit-delete");
    EXPECT_EQ(rmeLSpacing->text(), "25");
    EXPECT_EQ(Changes(), 1);
}

// --- the range check on focus loss

TEST_F(NumberEditFixture, tabWithAnOutOfRangeNumberReportsItAndKeepsTheFocusWithTheTextSelected) {
    ShowWithOutOfRangeNumber();

    QTest::keyClick(rmeLSpacing, Qt::Key_Tab);

    EXPECT_EQ(Messages(), QStringList{"Введено некорректное число!"});
    // The focus may come back only after further events have run, so the test waits for it, at
    // most two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
    EXPECT_EQ(rmeLSpacing->text(), "999");
    // The refused number stays but is selected, so the next digit typed replaces it.
    EXPECT_EQ(rmeLSpacing->selectedText(), "999");
}

TEST_F(NumberEditFixture, clickOnAnotherControlWithAnOutOfRangeNumberIsRefusedOnce) {
    ShowWithOutOfRangeNumber();

    QTest::mouseClick(edtOther, Qt::LeftButton, {}, {5, 5});
    // Gives a second message time to appear; without the wait, a repeated report could come too
    // late for the check of exactly one.
    QTest::qWait(50);

    EXPECT_EQ(Messages(), QStringList{"Введено некорректное число!"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
    EXPECT_EQ(rmeLSpacing->selectedText(), "999");
}

// Cancel is the exception to the range check: the focus leaves without a message, and the number
// is neither corrected nor restored.
TEST_F(NumberEditFixture, theFocusMayAlwaysGoToCancel) {
    ShowWithOutOfRangeNumber();

    QTest::mouseClick(btnCancel, Qt::LeftButton, {}, {5, 5});
    QTest::qWait(50);

    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), btnCancel);
    EXPECT_EQ(rmeLSpacing->text(), "999");
}

TEST_F(NumberEditFixture, anInRangeNumberLetsTheFocusGo) {
    ShowFocused();
    rmeLSpacing->selectAll();
    QTest::keyClicks(rmeLSpacing, "200");
    AnswerRangeMessages();

    QTest::keyClick(rmeLSpacing, Qt::Key_Tab);
    QTest::qWait(50);

    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), rmeLSpacing);
    // A line edit drops its selection when Tab takes the focus away, so a selection left here
    // would point to a refusal.
    EXPECT_FALSE(rmeLSpacing->hasSelectedText());
}

// Covers a press that lands on a step button of another number edit. The refusal arrives while
// that button is held down, so the button must neither stay pressed nor step its edit.
TEST_F(NumberEditFixture, theRefusalResetsTheHeldButtonsOfTheReceivingEdit) {
    // The form is the parent and deletes this edit.
    auto* other = new TRymIntNumberEdit(&FForm);
    other->setGeometry(10, 95, 153, 21);
    other->SetUpDownType(udtMinusAndPlus);
    other->SetUpDownButtons(true);
    // Makes a step from 0 to 1 possible. With the default bounds of 0 and 0 the text would stay
    // "0" in any case and the check below would prove nothing.
    other->SetMaxValue(9);
    ShowWithOutOfRangeNumber();

    // Press and release are sent apart, with events processed between them, so the refusal falls
    // within the hold.
    QTest::mousePress(other->MinusAndPlus()->PlusButton(), Qt::LeftButton, {}, {5, 5});
    QTest::qWait(50);
    QTest::mouseRelease(other->MinusAndPlus()->PlusButton(), Qt::LeftButton, {}, {5, 5});

    EXPECT_EQ(Messages(), QStringList{"Введено некорректное число!"});
    EXPECT_EQ(other->MinusAndPlus()->PlusButton()->State(), 0);
    EXPECT_EQ(other->text(), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
}

// --- input aimed elsewhere while the number is out of range

class ElsewhereTest;

struct ElsewhereCase {
    const char* Name;
    std::function<void(ElsewhereTest&)> Act;
    // True if the input must bring up exactly one message, false if it must bring up none.
    bool Refused;
};

void PrintTo(const ElsewhereCase& c, std::ostream* out) {
    *out << c.Name;
}

// The actions of the table are lambdas outside the class, so each way of aiming input elsewhere is
// offered to them as a public method.
class ElsewhereTest : public NumberEditFixture, public ::testing::WithParamInterface<ElsewhereCase> {
public:
    void WheelOverCombo() { TurnWheelOver(cbOther); }
    void WheelOverEdit() { TurnWheelOver(rmeLSpacing); }
    void ClickCheck() { QTest::mouseClick(chkOther, Qt::LeftButton); }
    void ClickButton() { QTest::mouseClick(btnOther, Qt::LeftButton, {}, {5, 5}); }
    void KeyOnWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Sent to the window and not to a widget, so Qt chooses the receiver itself: a matching
        // shortcut first, then the widget with the focus.
        QTest::keyClick(FForm.windowHandle(), key, modifiers);
    }
};

// Checks every possible target after every row, so input that strays to the wrong control is
// noticed too. Both the button and the action feed one counter, which has to stay at 0.
TEST_P(ElsewhereTest, isRefusedWithOneMessageAndDoesNotReachItsTarget) {
    int clicks = 0;
    QObject::connect(btnOther, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(actOther, &QAction::triggered, [&] { ++clicks; });
    ShowWithOutOfRangeNumber();

    GetParam().Act(*this);
    QTest::qWait(50);

    EXPECT_EQ(Messages().size(), GetParam().Refused ? 1 : 0);
    EXPECT_EQ(cbOther->currentIndex(), 0);
    EXPECT_FALSE(chkOther->isChecked());
    EXPECT_EQ(clicks, 0);
    // A press that was swallowed halfway could leave the button drawn as pressed without a click
    // being counted.
    EXPECT_FALSE(btnOther->isDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
    EXPECT_EQ(rmeLSpacing->text(), "999");
}

// The last two rows expect no message: a modifier pressed alone does nothing yet, and the wheel
// over the edit itself is not aimed elsewhere. Ctrl+PageDown has no shortcut to trigger here and
// is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElsewhereTest,
    ::testing::Values(
        ElsewhereCase{"WheelOverADropDown", [](ElsewhereTest& t) { t.WheelOverCombo(); }, true},
        ElsewhereCase{"ClickOnACheckBox", [](ElsewhereTest& t) { t.ClickCheck(); }, true},
        ElsewhereCase{"ClickOnAButton", [](ElsewhereTest& t) { t.ClickButton(); }, true},
        ElsewhereCase{"ButtonShortcut", [](ElsewhereTest& t) { t.KeyOnWindow(Qt::Key_O, Qt::AltModifier); },
                      true},
        ElsewhereCase{"ActionShortcut",
                      [](ElsewhereTest& t) { t.KeyOnWindow(Qt::Key_S, Qt::ControlModifier); }, true},
        ElsewhereCase{"KeyTheEditLeavesAlone",
                      [](ElsewhereTest& t) { t.KeyOnWindow(Qt::Key_PageDown, Qt::ControlModifier); }, true},
        ElsewhereCase{"ModifierAlone", [](ElsewhereTest& t) { t.KeyOnWindow(Qt::Key_Shift); }, false},
        ElsewhereCase{"WheelOverTheEditItself", [](ElsewhereTest& t) { t.WheelOverEdit(); }, false}),
    [](const ::testing::TestParamInfo<ElsewhereCase>& info) { return std::string(info.param.Name); });

// The counterpart to the refused rows. It also shows that the simulated wheel really moves the
// drop-down from 0 to 1, without which an index of 0 in those rows would mean little.
TEST_F(NumberEditFixture, inputAimedElsewhereGoesThroughWhileTheNumberIsInRange) {
    ShowFocused();
    rmeLSpacing->selectAll();
    QTest::keyClicks(rmeLSpacing, "200");
    AnswerRangeMessages();

    TurnWheelOver(cbOther);
    QTest::qWait(50);

    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(cbOther->currentIndex(), 1);
}

TEST_F(NumberEditFixture, theEditOnlyVetsInputWhileItIsItsWindowsFocus) {
    ShowFocused();
    rmeLSpacing->selectAll();
    QTest::keyClicks(rmeLSpacing, "999");
    // Cancel may take the focus despite the 999, which leaves an out-of-range number in an edit
    // that no longer has the focus.
    btnCancel->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == btnCancel; }, 2000));
    AnswerRangeMessages();

    TurnWheelOver(cbOther);
    QTest::mouseClick(chkOther, Qt::LeftButton);

    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(cbOther->currentIndex(), 1);
    EXPECT_TRUE(chkOther->isChecked());
}

// --- focus selection

TEST_F(NumberEditFixture, tabSelectsTheWholeTextAndAClickPlacesTheCaret) {
    ShowFocused();
    rmeLSpacing->SetValue(123);
    edtOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edtOther; }, 2000));

    QTest::keyClick(edtOther, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
    EXPECT_EQ(rmeLSpacing->selectedText(), "123");
    // Leaves the edit again, so that the click below is what brings the focus in.
    QTest::keyClick(rmeLSpacing, Qt::Key_Tab);
    EXPECT_FALSE(rmeLSpacing->hasSelectedText());
    QTest::mouseClick(rmeLSpacing, Qt::LeftButton, {}, {8, 10});

    EXPECT_EQ(QApplication::focusWidget(), rmeLSpacing);
    EXPECT_FALSE(rmeLSpacing->hasSelectedText());
}

// --- buttons

TEST_F(NumberEditFixture, spinButtonFillsTheClientsRightEndAndTheTextKeepsClearOfIt) {
    TRymEditButtonDiagonalSpin* spin = rmeLSpacing->DiagonalSpin();

    ASSERT_NE(spin, nullptr);
    // The button is 17 pixels wide and covers client columns 132 to 148. The right text margin has
    // the same width, so the digits never run under it.
    EXPECT_EQ(spin->geometry(),
              QRect(TRymCustomButtonEdit::ClientInset + 132, TRymCustomButtonEdit::ClientInset, 17, 17));
    EXPECT_EQ(rmeLSpacing->textMargins().right(), 17);
    // Hiding keeps the button object alive, so the pointer may still be used, and gives its margin
    // back to the text.
    rmeLSpacing->SetUpDownButtons(false);
    EXPECT_TRUE(spin->isHidden());
    EXPECT_EQ(rmeLSpacing->textMargins().right(), 0);
}

TEST_F(NumberEditFixture, changingTheKindSwapsTheButtonsPlusRightmost) {
    // A QPointer turns null when its object is destroyed, which is how the test sees that the old
    // button is gone.
    QPointer<TRymEditButtonDiagonalSpin> spin = rmeLSpacing->DiagonalSpin();

    rmeLSpacing->SetUpDownType(udtMinusAndPlus);
    // Deletions requested by deleteLater wait for the event loop, so they are carried out by hand
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(spin.isNull());
    ASSERT_NE(rmeLSpacing->MinusAndPlus(), nullptr);
    // Minus starts at 115 and is 17 wide, so plus follows directly at 132. Together they take the
    // 34 pixels of the text margin.
    EXPECT_EQ(rmeLSpacing->MinusAndPlus()->PlusButton()->geometry(), QRect(2 + 132, 2, 17, 17));
    EXPECT_EQ(rmeLSpacing->MinusAndPlus()->MinusButton()->geometry(), QRect(2 + 115, 2, 17, 17));
    EXPECT_EQ(rmeLSpacing->textMargins().right(), 34);
}

TEST_F(NumberEditFixture, eachButtonStepIsOneArrowKeyAndOneChange) {
    ShowFocused();
    rmeLSpacing->SetValue(5);
    TRymEditButtonDiagonalSpin* spin = rmeLSpacing->DiagonalSpin();

    // The step comes with the press, before any release: 5 becomes 6.
    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    EXPECT_EQ(rmeLSpacing->text(), "6");
    // A timer event with the repeat timer's own id stands for one tick, so the test need not wait
    // for the interval. It takes 6 to 7, and the release adds no step.
    QTimerEvent tick(EditButtonsRepeatTimer().timerId());
    QCoreApplication::sendEvent(&EditButtonsRepeatTimer(), &tick);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
    EXPECT_EQ(rmeLSpacing->text(), "7");
    // The opposite corner belongs to the half that steps down.
    QTest::mouseClick(spin, Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(rmeLSpacing->text(), "6");

    rmeLSpacing->SetUpDownType(udtMinusAndPlus);
    QTest::mouseClick(rmeLSpacing->MinusAndPlus()->MinusButton(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(rmeLSpacing->text(), "5");
    QTest::mouseClick(rmeLSpacing->MinusAndPlus()->PlusButton(), Qt::LeftButton, {}, {5, 5});

    EXPECT_EQ(rmeLSpacing->text(), "6");
    // One for each of the texts 6, 7, 6, 5 and 6. SetValue and the change of button kind add
    // nothing.
    EXPECT_EQ(Changes(), 5);
}

TEST_F(NumberEditFixture, disablingTheEditDisablesItsButtons) {
    ShowFocused();
    rmeLSpacing->SetValue(5);

    rmeLSpacing->setEnabled(false);
    // Qt does not pass mouse input to a disabled widget, and a child is disabled along with its
    // parent.
    QTest::mouseClick(rmeLSpacing->DiagonalSpin(), Qt::LeftButton, {}, {4, 4});

    EXPECT_FALSE(rmeLSpacing->DiagonalSpin()->isEnabled());
    EXPECT_EQ(rmeLSpacing->text(), "5");
}

} // namespace
