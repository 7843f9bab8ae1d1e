/*
 * Checks an input blocker against real Qt widgets in a shown, active dialog. The parameterised
 * tests block the panel, snapshot its state, aim one kind of input at a control and then compare:
 * text, drop-down index, tick and number must be unchanged, no popup may be open and every control
 * must still be enabled. Keys are sent to the dialog's window handle, so Qt routes them to the
 * focused control, while mouse, wheel, drop and input-method events go straight to a control. The
 * remaining tests cover focus, keys that belong to the dialog, controls added later, unblocking
 * and appearance.
 */
#include "components/InputBlocker.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A dialog with a tab control whose first sheet holds a panel of controls, the way the wizard's
// pages sit in their tabs.
class InputBlockerTest : public ::testing::Test {
public:
    void SetUp() override {
        Window.resize(300, 200);
        Tabs = new QTabWidget(&Window);
        Tabs->setGeometry(0, 0, 300, 200);
        // The sheet has no parent until addTab hands it to the tab widget, which then owns it.
        auto* sheet = new QWidget;
        Tabs->addTab(sheet, QStringLiteral("first"));
        Tabs->addTab(new QWidget, QStringLiteral("second"));
        Panel = new QWidget(sheet);
        Panel->setGeometry(0, 0, 290, 160);
        Edit = new QLineEdit(QStringLiteral("НАЛИЧНЫМИ"), Panel);
        Edit->setGeometry(10, 10, 120, 22);
        Combo = new QComboBox(Panel);
        Combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        Combo->setGeometry(10, 40, 120, 22);
        Check = new QCheckBox(QStringLiteral("check"), Panel);
        Check->setGeometry(10, 70, 120, 22);
        Spin = new QSpinBox(Panel);
        Spin->setRange(0, 99);
        Spin->setValue(5);
        Spin->setGeometry(10, 100, 120, 22);
        Window.show();
        Window.activateWindow();
        // Key events follow the focus, and a control gets the focus only in an active window, so
        // no test body may start before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // The values that input could alter, compared member by member through the defaulted operator.
    struct TState {
        QString Text;
        int ComboIndex;
        bool Checked;
        int SpinValue;
        bool operator==(const TState&) const = default;
    };

    TState State() const { return {Edit->text(), Combo->currentIndex(), Check->isChecked(), Spin->value()}; }

    // Waits until the control really has the focus, since keys sent earlier would go elsewhere. It
    // also works on a blocked control, because blocking does not stop focus set from code.
    void Focus(QWidget* Control) {
        Control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Control->hasFocus(); }));
    }

    void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Window.windowHandle(), Key, Modifiers);
    }

    // Typed through the window as a keyboard of any layout types.
    void Type(const QString& Text) {
        // The character travels only as the event's text, with Key_unknown as the key, so Cyrillic
        // and Latin letters take the same path.
        for (const QChar character : Text)
            QTest::sendKeyEvent(QTest::Click, Window.windowHandle(), Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }

    QDialog Window;
    QTabWidget* Tabs = nullptr;
    QWidget* Panel = nullptr;
    QLineEdit* Edit = nullptr;
    QComboBox* Combo = nullptr;
    QCheckBox* Check = nullptr;
    QSpinBox* Spin = nullptr;
    // Declared after Window, so it is destroyed first, while the controls it was given still
    // exist.
    TInputBlocker Blocker;
};

// Declared ahead because InputCase holds a pointer to a function taking this class by reference.
class BlockedInputTest;

// One kind of input. Act is a plain function pointer, so the lambdas in the table must capture
// nothing and reach the controls through their argument.
struct InputCase {
    const char* Name;
    void (*Act)(BlockedInputTest&);
};

// GoogleTest finds this by argument type and prints the name in failure messages in place of the
// raw bytes of the struct.
void PrintTo(const InputCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class BlockedInputTest : public InputBlockerTest, public ::testing::WithParamInterface<InputCase> {
public:
    void FocusEdit() { Focus(Edit); }
    void FocusCheck() { Focus(Check); }
    void FocusSpin() { Focus(Spin); }
    // The steps do not cancel out: unblocked, "НАЛИЧНЫМИ" with the cursor at 3 would become
    // "НАЛxyИЧНЫМИ", then "НАЛxИЧНЫМИ" after Backspace and "НАЛxЧНЫМИ" after Delete, so input that
    // gets through shows in the text.
    void TypeInEdit() {
        FocusEdit();
        Edit->setCursorPosition(3);
        Type(QStringLiteral("xy"));
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Delete);
    }
    void PasteIntoEdit(Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
        // Filled first, as a paste from an empty clipboard would change nothing even in a working
        // edit.
        QGuiApplication::clipboard()->setText(QStringLiteral("ВСТАВКА"));
        FocusEdit();
        // The parameter Key hides the method of the same name, hence this->.
        this->Key(Key, Modifiers);
    }
    void ClickAt(QWidget* Control, QPoint At) { QTest::mouseClick(Control, Qt::LeftButton, {}, At); }
    void Wheel(QWidget* Control) {
        const QPointF at(Control->rect().center());
        // An angle delta of -120 is one notch down, which would take a working spin box from 5 to
        // 4.
        QWheelEvent wheel(at, Control->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Control, &wheel);
    }
    void DropOnEdit() {
        // The three events keep only a pointer to this object, so it has to outlive them all.
        QMimeData data;
        data.setText(QStringLiteral("DROP"));
        const QPointF at(5, 5);
        // A drop is played in the order Qt delivers it: enter, move, drop.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit, &drop);
    }
    void ComposeInEdit() {
        FocusEdit();
        QInputMethodEvent compose;
        // Committed text arrives without any key event, so a block on keys alone would let it in.
        compose.setCommitString(QStringLiteral("Ж"));
        QApplication::sendEvent(Edit, &compose);
    }
    void MenuOnEdit() {
        FocusEdit();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), Edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Edit, &menu);
    }
};

TEST_P(BlockedInputTest, blockedControlsTakeNoInputAndStayAsTheyAre) {
    Blocker.Block(Panel);
    // Taken after Block, so the comparison covers the input alone.
    const TState before = State();

    GetParam().Act(*this);

    // Compared separately from the whole state because a mismatch here prints both strings.
    EXPECT_EQ(before.Text, Edit->text());
    EXPECT_TRUE(before == State());
    // Catches an opened context menu or drop-down list, which would leave the four values as they
    // were.
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    for (const QWidget* control : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(Combo),
                                   static_cast<QWidget*>(Check), static_cast<QWidget*>(Spin)})
        EXPECT_TRUE(control->isEnabled()) << "a disabled control is greyed";
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BlockedInputTest,
    ::testing::Values(
        InputCase{"typingInTheMiddleOfTheText", [](BlockedInputTest& t) { t.TypeInEdit(); }},
        InputCase{"ctrlV", [](BlockedInputTest& t) { t.PasteIntoEdit(Qt::Key_V, Qt::ControlModifier); }},
        InputCase{"shiftInsert",
                  [](BlockedInputTest& t) { t.PasteIntoEdit(Qt::Key_Insert, Qt::ShiftModifier); }},
        InputCase{"contextMenu", [](BlockedInputTest& t) { t.MenuOnEdit(); }},
        InputCase{"drop", [](BlockedInputTest& t) { t.DropOnEdit(); }},
        InputCase{"inputMethod", [](BlockedInputTest& t) { t.ComposeInEdit(); }},
        InputCase{"clickOnTheCheckBox",
                  [](BlockedInputTest& test) {
                      test.ClickAt(test.Check, {5, 11});
                  }},
        InputCase{"spaceOnTheCheckBox",
                  [](BlockedInputTest& test) {
                      test.FocusCheck();
                      test.Key(Qt::Key_Space);
                  }},
        InputCase{"clickOnTheDropDown",
                  [](BlockedInputTest& test) { test.ClickAt(test.Combo, test.Combo->rect().center()); }},
        InputCase{"wheelOverTheDropDown", [](BlockedInputTest& test) { test.Wheel(test.Combo); }},
        InputCase{"wheelOverTheSpinBox", [](BlockedInputTest& test) { test.Wheel(test.Spin); }},
        InputCase{"arrowUpInTheSpinBox",
                  [](BlockedInputTest& test) {
                      test.FocusSpin();
                      test.Key(Qt::Key_Up);
                  }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.Name); });

TEST_F(InputBlockerTest, aClickOnABlockedControlGivesItNoFocus) {
    // Gives the focus a known place outside the panel, so Edit can have it afterwards only through
    // the click.
    Focus(Tabs->tabBar());
    Blocker.Block(Panel);

    QTest::mouseClick(Edit, Qt::LeftButton, {}, {5, 5});

    EXPECT_FALSE(Edit->hasFocus());
}

TEST_F(InputBlockerTest, keysTypedInABlockedControlStillWorkTheWindow) {
    Focus(Edit);
    // Blocks the whole sheet, two levels above Edit. Ctrl+Tab belongs to the tab widget and Escape
    // to the dialog, so both must pass the blocked controls and reach their parents.
    Blocker.Block(Tabs->widget(0));

    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(1, Tabs->currentIndex());

    // Edit sits on the first sheet and must be visible again before it can take the focus.
    Tabs->setCurrentIndex(0);
    Focus(Edit);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(QDialog::Rejected, Window.result());
}

TEST_F(InputBlockerTest, controlsCreatedInsideABlockedOneLaterTakeNoInputEither) {
    Blocker.Block(Panel);
    // Block is not called again: being created under a blocked parent has to be enough.
    auto* later = new QLineEdit(QStringLiteral("later"), Panel);
    later->setGeometry(150, 10, 100, 22);
    // A child added to a visible parent stays hidden until shown, and a hidden control cannot get
    // the focus.
    later->show();
    Focus(later);

    Type(QStringLiteral("xy"));

    EXPECT_EQ(QStringLiteral("later"), later->text());
}

TEST_F(InputBlockerTest, unblockingGivesTheInputBack) {
    Blocker.Block(Panel);
    // Blocking is not counted: after two calls a single Unblock must free the panel.
    Blocker.Block(Panel);
    Blocker.Unblock(Panel);
    Focus(Edit);
    Edit->setCursorPosition(3);

    Type(QStringLiteral("xy"));
    QTest::mouseClick(Check, Qt::LeftButton, {}, {5, 11});

    EXPECT_EQ(QStringLiteral("НАЛxyИЧНЫМИ"), Edit->text());
    EXPECT_TRUE(Check->isChecked());
    EXPECT_FALSE(Panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(Blocker.IsBlocked(Edit));
}

TEST_F(InputBlockerTest, blockingCoversEverythingInsideButNotTheControlsAround) {
    Blocker.Block(Panel);

    // IsBlockedItself is true only for the widget passed to Block, while IsBlocked also covers
    // what lies inside it. Parents and neighbours, here the sheet and the tab bar, stay unblocked.
    EXPECT_TRUE(Blocker.IsBlockedItself(Panel));
    EXPECT_FALSE(Blocker.IsBlockedItself(Edit));
    EXPECT_TRUE(Blocker.IsBlocked(Edit));
    EXPECT_FALSE(Blocker.IsBlocked(Tabs->tabBar()));
    EXPECT_FALSE(Blocker.IsBlocked(Tabs->widget(0)));
}

TEST_F(InputBlockerTest, blockedControlsLookExactlyAsWorkingOnesWhereDisabledOnesAreGreyed) {
    // All three pictures show the same panel with the same contents, so only its blocked or
    // disabled state can make them differ.
    const QImage working = Panel->grab().toImage();

    Blocker.Block(Panel);
    const QImage blocked = Panel->grab().toImage();
    Blocker.Unblock(Panel);
    Panel->setEnabled(false);
    const QImage disabled = Panel->grab().toImage();

    EXPECT_EQ(working, blocked);
    // Proves the comparison can see greying at all; without it, equal pictures above would mean
    // little.
    EXPECT_NE(working, disabled);
}

} // namespace
