// An out-of-range number in a number edit of the wizard holds the operator at the edit whichever way
// they try to leave it: tab changes by mouse, keyboard and wheel, the default button, the wheel over a
// drop-down. The message comes once, nothing else changes, and nothing out of range is written.

#include "components/RymIntNumberEdit.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/SpontaneousWheel.h"
#include "tests/wizard/WizardWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

namespace {

using TAction = std::function<void(TfrmWizardDezurar&)>;

// Returns the key press as an action to run later. The parameter lists are built before any window
// exists, so the form is passed in only when the action runs.
TAction KeyOnWindow(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
    return
        [Key, Modifiers](TfrmWizardDezurar& Form) { QTest::keyClick(Form.windowHandle(), Key, Modifiers); };
}

TAction ClickPaymentsTab() {
    return [](TfrmWizardDezurar& Form) {
        QTabBar* tabs = Form.pagesInfo->tabBar();
        // The tab's position is worked out at the moment of the click, from the layout of the
        // window under test.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PaymentsTab).center());
    };
}

TAction WheelOverTabs() {
    return [](TfrmWizardDezurar& Form) { TurnWheelOver(Form.pagesInfo->tabBar()); };
}

// Only the pointer to the name is captured, so pass string literals or other text that outlives
// the action.
TAction WheelOver(const char* Name) {
    return [Name](TfrmWizardDezurar& Form) { TurnWheelOver(Form.findChild<QWidget*>(QLatin1String(Name))); };
}

TAction Click(const char* Name) {
    return [Name](TfrmWizardDezurar& Form) {
        QTest::mouseClick(Form.findChild<QWidget*>(QLatin1String(Name)), Qt::LeftButton);
    };
}

// Pairs one way of leaving the edit with the name that appears in the test's own name.
struct LeaveCase {
    const char* Name;
    TAction Leave;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.Name;
}

class OutOfRangeNumberTest : public WizardWindowFixture, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // "999" typed over the line spacing (0..255), as the operator types it.
    void TypeOutOfRangeLineSpacing() {
        ShowOnTab(CommonTab);
        QTest::mouseClick(Common->rmeLSpacing, Qt::LeftButton);
        // Selecting and typing must wait for the focus, because the keys go to the window and land
        // in whichever widget has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Common->rmeLSpacing; }));
        // With the old number selected, typing replaces it; otherwise the digits would be added to
        // it.
        Common->rmeLSpacing->selectAll();
        TypeOnWindow("999");
        ASSERT_EQ(Common->rmeLSpacing->text(), "999");
    }
};

TEST_P(OutOfRangeNumberTest, leavingIsRefusedWithTheMessageAndChangesNothing) {
    TypeOutOfRangeLineSpacing();
    const int area = Common->cbArea->currentIndex();
    const bool drawer = Common->chkOpenDrawer->isChecked();
    // Has to exist before the attempt to leave, so that the message box is answered and its text
    // recorded.
    const TMessageBoxAnswer answer;

    GetParam().Leave(*Form);
    // Gives a delayed second message time to appear; the list below must hold exactly one.
    QTest::qWait(50);

    EXPECT_EQ(answer.Texts(), QStringList{"Введено некорректное число!"});
    EXPECT_EQ(Form->pagesInfo->currentIndex(), CommonTab);
    EXPECT_EQ(Common->cbArea->currentIndex(), area);
    EXPECT_EQ(Common->chkOpenDrawer->isChecked(), drawer);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Common->rmeLSpacing; }));
    // The rejected number is fully selected again, so the operator can type a new one straight
    // over it.
    EXPECT_EQ(Common->rmeLSpacing->selectedText(), "999");
}

// Shift with Tab is sent as Key_Backtab, the key Qt uses for that combination.
INSTANTIATE_TEST_SUITE_P(
    Ways, OutOfRangeNumberTest,
    ::testing::Values(LeaveCase{"ClickOnTheTab", ClickPaymentsTab()},
                      LeaveCase{"CtrlTab", KeyOnWindow(Qt::Key_Tab, Qt::ControlModifier)},
                      LeaveCase{"CtrlShiftTab",
                                KeyOnWindow(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)},
                      LeaveCase{"CtrlPageDown", KeyOnWindow(Qt::Key_PageDown, Qt::ControlModifier)},
                      LeaveCase{"WheelOverTheTabs", WheelOverTabs()},
                      LeaveCase{"EnterForTheDefaultButton", KeyOnWindow(Qt::Key_Return)},
                      LeaveCase{"WheelOverADropDown", WheelOver("cbArea")},
                      LeaveCase{"ClickOnASwitch", Click("chkOpenDrawer")},
                      LeaveCase{"Tab", KeyOnWindow(Qt::Key_Tab)}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.Name); });

TEST_F(OutOfRangeNumberTest, afterEveryRefusalApplyingWritesNoOutOfRangeNumber) {
    TypeOutOfRangeLineSpacing();
    const TMessageBoxAnswer answer;

    ClickPaymentsTab()(*Form);
    KeyOnWindow(Qt::Key_Tab, Qt::ControlModifier)(*Form);
    WheelOverTabs()(*Form);
    // Cleared after the three refused tab changes, so the log covers the click on Apply.
    Register->ClearCallLog();
    QTest::mouseClick(Form->btnApply, Qt::LeftButton);
    QTest::qWait(50);

    // One message per attempt: click, Ctrl+Tab, wheel and finally Apply make four.
    EXPECT_EQ(answer.Texts().size(), 4);
    EXPECT_EQ(WrittenValue(60), std::nullopt) << FormatCallLog(Register->CallLog());
    EXPECT_EQ(Form->pagesInfo->currentIndex(), CommonTab);
}

TEST_F(OutOfRangeNumberTest, cancelAndEscStillLeaveWithoutTheMessage) {
    // Both ways run on the same window: the first pass closes it and the helper shows it again for
    // the second. The answer object is new in each pass, so messages cannot carry over.
    for (const TAction& cancel : {Click("btnCancel"), KeyOnWindow(Qt::Key_Escape)}) {
        TypeOutOfRangeLineSpacing();
        const TMessageBoxAnswer answer;

        cancel(*Form);
        QTest::qWait(50);

        EXPECT_TRUE(answer.Texts().isEmpty());
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(WrittenValue(60), std::nullopt);
    }
}

TEST_F(OutOfRangeNumberTest, anInRangeNumberLetsEveryWayThrough) {
    ShowOnTab(CommonTab);
    QTest::mouseClick(Common->rmeLSpacing, Qt::LeftButton);
    Common->rmeLSpacing->selectAll();
    // 200 lies within 0..255, so neither the wheel over the drop-down nor the click on the tab may
    // bring up the message.
    TypeOnWindow("200");
    const TMessageBoxAnswer answer;

    WheelOver("cbArea")(*Form);
    ClickPaymentsTab()(*Form);
    QTest::qWait(50);

    EXPECT_TRUE(answer.Texts().isEmpty());
    EXPECT_EQ(Form->pagesInfo->currentIndex(), PaymentsTab);
}

} // namespace
