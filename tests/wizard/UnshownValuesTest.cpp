// Values read from the register that a control cannot show (no item of the list has them, they lie
// outside a number edit's bounds, a switch that is neither 0 nor 1) go back to the register exactly as
// read when the operator changed another setting of the page, and as the operator set them when the
// operator changed that control.

#include "components/RymIntNumberEdit.h"
#include "tests/wizard/WizardWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using TAction = std::function<void(TfrmWizardDezurar&)>;

// Clicks a control of the window with the mouse.
TAction Click(const char* Name) {
    return [Name](TfrmWizardDezurar& Form) {
        QTest::mouseClick(Form.findChild<QWidget*>(QLatin1String(Name)), Qt::LeftButton);
    };
}

// Gives a control the focus and presses a key on the keyboard.
TAction Press(const char* Name, Qt::Key Key) {
    return [Name, Key](TfrmWizardDezurar& Form) {
        auto* control = Form.findChild<QWidget*>(QLatin1String(Name));
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form.windowHandle(), Key);
    };
}

TAction Both(TAction First, TAction Second) {
    return [First, Second](TfrmWizardDezurar& Form) {
        First(Form);
        Second(Form);
    };
}

struct UnshownCase {
    const char* Name;
    int Tab;
    int Purpose;
    double Stored;
    TAction Change;
    // What goes back: empty for the value read.
    const char* Written;
};

void PrintTo(const UnshownCase& c, std::ostream* out) {
    *out << c.Name;
}

class UnshownValuesTest : public WizardWindowFixture, public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(UnshownValuesTest, applyingSendsBackTheValueReadUnlessTheOperatorChangedItsControl) {
    const UnshownCase& c = GetParam();
    Register->SetStoredValue(c.Purpose, c.Stored);
    ShowOnTab(c.Tab);
    c.Change(*Form);
    ASSERT_TRUE(Form->btnApply->isEnabled());
    Register->ClearCallLog();

    QTest::mouseClick(Form->btnApply, Qt::LeftButton);

    const std::string expected = *c.Written ? c.Written : std::to_string(static_cast<int>(c.Stored));
    EXPECT_EQ(WrittenValue(c.Purpose), "Value=" + expected) << FormatCallLog(Register->CallLog());
}

const TAction OtherCommonSetting = Click("chkOpenDrawer");
const TAction OtherPaymentsSetting = Press("cbPayment3", Qt::Key_Down);

INSTANTIATE_TEST_SUITE_P(
    Cases, UnshownValuesTest,
    ::testing::Values(
        UnshownCase{"AreaWithoutItem", CommonTab, 8, 3, OtherCommonSetting, ""},
        UnshownCase{"PrintMethodWithoutItem", CommonTab, 198, 2, OtherCommonSetting, ""},
        UnshownCase{"SpeedWithoutItem", CommonTab, 34, 5, OtherCommonSetting, ""},
        UnshownCase{"CutWithoutItem", CommonTab, 51, -1, OtherCommonSetting, ""},
        UnshownCase{"RegisterNumberBelowBounds", CommonTab, 0, 0, OtherCommonSetting, ""},
        UnshownCase{"LineSpacingAboveBounds", CommonTab, 60, 300, OtherCommonSetting, ""},
        UnshownCase{"SwitchTwo", CommonTab, 52, 2, OtherCommonSetting, ""},
        UnshownCase{"SwitchNegative", CommonTab, 52, -1, OtherCommonSetting, ""},
        UnshownCase{"ExtendedReportNegative", CommonTab, 207, -1, OtherCommonSetting, ""},
        UnshownCase{"FirstUsageWithoutItem", PaymentsTab, 2, 3, OtherPaymentsSetting, ""},
        UnshownCase{"ThirdUsageWithoutItem", PaymentsTab, 41, 3, OtherPaymentsSetting, ""},
        UnshownCase{"AttributeZero", PaymentsTab, 322, 0, OtherPaymentsSetting, ""},
        UnshownCase{"AttributeEight", PaymentsTab, 322, 8, OtherPaymentsSetting, ""},
        UnshownCase{"AreaChosen", CommonTab, 8, 3, Press("cbArea", Qt::Key_Down), "0"},
        UnshownCase{"PrintMethodChosen", CommonTab, 198, 2, Press("cbPrintMethod", Qt::Key_Down), "0"},
        UnshownCase{"RegisterNumberStepped", CommonTab, 0, 0, Press("rmeECRNumber", Qt::Key_Up), "2"},
        UnshownCase{"SwitchClickedTwice", CommonTab, 52, 2,
                    Both(Click("chkCompactPrint"), Click("chkCompactPrint")), "1"},
        UnshownCase{"UsageChosen", PaymentsTab, 2, 3, Press("cbPayment2", Qt::Key_Down), "0"},
        UnshownCase{"AttributeChosen", PaymentsTab, 322, 8, Press("cbPaymentMode", Qt::Key_Down), "1"}),
    [](const ::testing::TestParamInfo<UnshownCase>& info) { return std::string(info.param.Name); });

TEST_F(WizardWindowFixture, aValueThatBecomesShowableOnTheNextReadIsWrittenAsShown) {
    Register->SetStoredValue(8, 3);
    ShowOnTab(CommonTab);
    Register->SetStoredValue(8, 1);
    Form->InvalidatePages(true);
    QTest::mouseClick(Common->chkOpenDrawer, Qt::LeftButton);
    Register->ClearCallLog();

    QTest::mouseClick(Form->btnApply, Qt::LeftButton);

    EXPECT_EQ(Common->cbArea->currentIndex(), 1);
    EXPECT_EQ(WrittenValue(8), "Value=1");
}

} // namespace
