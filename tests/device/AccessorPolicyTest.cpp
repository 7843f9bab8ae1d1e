// The result-code policy of the setting readers: which codes disable, which return neutral values,
// which raise the driver's text.

#include "device/DeviceAccessors.h"
#include "platform/Exception.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class FirstControl { Label, Edit, GridTag0, GridTag3 };
enum class Reader { Value, Caption };
enum class Outcome { Raises, Disables, KeepsEnabled };
enum class TextAfter { Empty, AsBefore };

struct PolicyCase {
    const char* Name;
    Reader Read;
    int Purpose;
    int Code;
    FirstControl First;
    Outcome Expected;
    TextAfter Text = TextAfter::Empty;
};

void PrintTo(const PolicyCase& c, std::ostream* out) {
    *out << c.Name;
}

const QString DriverText = QStringLiteral("Неверный формат или значение");
const AnsiString TextBefore = "before";

std::unique_ptr<QWidget> MakeFirst(FirstControl kind) {
    switch (kind) {
    case FirstControl::Label:
        return std::make_unique<QLabel>();
    case FirstControl::Edit:
        return std::make_unique<QLineEdit>();
    case FirstControl::GridTag0:
    case FirstControl::GridTag3: {
        auto grid = std::make_unique<TStringGrid>();
        grid->SetTag(kind == FirstControl::GridTag3 ? 3 : 0);
        return grid;
    }
    }
    return nullptr;
}

class AccessorPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(AccessorPolicy, answersTheCodeAsThePolicySays) {
    const PolicyCase c = GetParam();
    RegisterFixture f;
    OleVariant driver = f.Driver();
    f.Register().FailMember(c.Read == Reader::Value ? "GetValue" : "GetCaption", 1, c.Code, DriverText);
    const std::unique_ptr<QWidget> first = MakeFirst(c.First);
    QComboBox companion;
    AnsiString text = TextBefore;

    bool raised = false;
    double value = -1;
    bool read = true;
    try {
        if (c.Read == Reader::Value)
            value = ReadDeviceValue(c.Purpose, driver, {first.get(), &companion});
        else
            read = ReadDeviceCaption(c.Purpose, driver, {first.get(), &companion}, 1, text);
    } catch (const Exception& error) {
        raised = true;
        EXPECT_EQ(error.Message(), DriverText);
    }

    EXPECT_EQ(raised, c.Expected == Outcome::Raises);
    if (c.Expected == Outcome::Raises)
        return;
    const bool enabled = c.Expected == Outcome::KeepsEnabled;
    EXPECT_EQ(first->isEnabled(), enabled);
    EXPECT_EQ(companion.isEnabled(), enabled);
    if (c.Read == Reader::Value) {
        EXPECT_EQ(value, 0);
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(text, c.Text == TextAfter::Empty ? AnsiString() : TextBefore);
    }
}

using R = Reader;
using F = FirstControl;
using O = Outcome;
constexpr int WrongFormat = -3905;

INSTANTIATE_TEST_SUITE_P(
    Codes, AccessorPolicy,
    ::testing::Values(
        PolicyCase{"value_minus12_label", R::Value, 198, -12, F::Label, O::Disables},
        PolicyCase{"value_minus6_label", R::Value, 198, -6, F::Label, O::Disables},
        PolicyCase{"value_minus3837_label", R::Value, 198, -3837, F::Label, O::Disables},
        PolicyCase{"value_minus3839_label", R::Value, 198, -3839, F::Label, O::Disables},
        PolicyCase{"value_minus3840_label", R::Value, 198, -3840, F::Label, O::Disables},
        PolicyCase{"value_minus3841_label", R::Value, 198, -3841, F::Label, O::Disables},
        PolicyCase{"value_minus12_gridWithRows", R::Value, 198, -12, F::GridTag3, O::KeepsEnabled},
        PolicyCase{"value_minus3905_raises", R::Value, 70, WrongFormat, F::Label, O::Raises},
        PolicyCase{"value_otherCode_raises", R::Value, 198, -1, F::Label, O::Raises},
        PolicyCase{"caption70_minus3905_emptyGrid", R::Caption, 70, WrongFormat, F::GridTag0, O::Disables},
        PolicyCase{"caption70_minus3905_gridWithRows", R::Caption, 70, WrongFormat, F::GridTag3,
                   O::KeepsEnabled, TextAfter::AsBefore},
        PolicyCase{"caption39", R::Caption, 39, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption65", R::Caption, 65, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption69", R::Caption, 69, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption88", R::Caption, 88, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption122", R::Caption, 122, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption190", R::Caption, 190, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption229", R::Caption, 229, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption248", R::Caption, 248, WrongFormat, F::Edit, O::Disables},
        PolicyCase{"caption38", R::Caption, 38, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption66", R::Caption, 66, WrongFormat, F::GridTag0, O::Raises},
        PolicyCase{"caption89", R::Caption, 89, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption100", R::Caption, 100, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption121", R::Caption, 121, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption191", R::Caption, 191, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption228", R::Caption, 228, WrongFormat, F::GridTag3, O::Raises},
        PolicyCase{"caption249", R::Caption, 249, WrongFormat, F::Edit, O::Raises},
        PolicyCase{"caption_minus3840_gridWithRows", R::Caption, 70, -3840, F::GridTag3, O::KeepsEnabled},
        PolicyCase{"caption_minus3840_emptyGrid", R::Caption, 70, -3840, F::GridTag0, O::Disables},
        PolicyCase{"caption_minus12_edit", R::Caption, 121, -12, F::Edit, O::Disables},
        PolicyCase{"caption_minus6_edit", R::Caption, 121, -6, F::Edit, O::Disables},
        PolicyCase{"caption_minus3837_label", R::Caption, 121, -3837, F::Label, O::Disables},
        PolicyCase{"caption_minus3839_edit", R::Caption, 121, -3839, F::Edit, O::Disables},
        PolicyCase{"caption_minus3841_gridWithRows", R::Caption, 121, -3841, F::GridTag3, O::KeepsEnabled},
        PolicyCase{"caption70_minus3905_label", R::Caption, 70, WrongFormat, F::Label, O::Disables},
        PolicyCase{"caption_otherCode_raises", R::Caption, 70, -1, F::GridTag0, O::Raises}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.Name); });

TEST(AccessorPolicy, controlsDisabledOnceStayDisabledWhenALaterReadSucceeds) {
    RegisterFixture f;
    OleVariant driver = f.Driver();
    f.Register().SetStoredValue(198, 7);
    f.Register().FailMember("GetValue", 1, -12, DriverText);
    QLabel label;
    QComboBox combo;
    ASSERT_EQ(ReadDeviceValue(198, driver, {&label, &combo}), 0);

    const double value = ReadDeviceValue(198, driver, {&label, &combo});

    EXPECT_EQ(value, 7);
    EXPECT_FALSE(label.isEnabled());
    EXPECT_FALSE(combo.isEnabled());
}

struct WriteCase {
    const char* Name;
    bool Caption;
    int Code;
    bool Raises;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.Name;
}

class WritePolicy : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritePolicy, unsupportedIsSilentAndEverythingElseRaises) {
    const WriteCase c = GetParam();
    RegisterFixture f;
    OleVariant driver = f.Driver();
    f.Register().FailMember(c.Caption ? "SetCaption" : "SetValue", 1, c.Code, DriverText);

    const auto write = [&] {
        if (c.Caption)
            WriteDeviceCaption(70, "x", driver);
        else
            WriteDeviceValue(198, driver, 1);
    };

    if (c.Raises) {
        try {
            write();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), DriverText);
        }
    } else {
        EXPECT_NO_THROW(write());
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, WritePolicy,
                         ::testing::Values(WriteCase{"caption_minus3837", true, -3837, false},
                                           WriteCase{"caption_minus3841", true, -3841, false},
                                           WriteCase{"caption_minus3905", true, WrongFormat, true},
                                           WriteCase{"caption_minus4056", true, -4056, true},
                                           WriteCase{"value_minus12", false, -12, false},
                                           WriteCase{"value_minus6", false, -6, false},
                                           WriteCase{"value_minus3905", false, WrongFormat, true},
                                           WriteCase{"value_minus1", false, -1, true}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
