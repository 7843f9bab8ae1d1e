// The driver conversation of one setting, as the register's call log records it.

#include "device/DeviceAccessors.h"
#include "platform/Exception.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class AccessorCalls : public ::testing::Test {
protected:
    RegisterFixture F;
    OleVariant Driver = F.Driver();
};

TEST_F(AccessorCalls, valueReadForALabelAsksNoLimit) {
    F.Register().SetStoredValue(198, 2.5);
    QLabel label;
    QCheckBox box;

    const double value = ReadDeviceValue(198, Driver, {&label, &box});

    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(CallLogEquals(F.Log(), {"ValuePurpose=198", "GetValue()", "Value"}));
}

TEST_F(AccessorCalls, valueReadIntoAnEditAsksTheLimitBeforeTheValue) {
    F.Register().SetStoredValue(198, 3);
    QLineEdit edit;

    ReadDeviceValue(198, Driver, {&edit});

    EXPECT_TRUE(CallLogEquals(F.Log(), {"ValuePurpose=198", "GetValue()", "MaxCaptionLength", "Value"}));
}

TEST_F(AccessorCalls, captionReadIntoAnEditSetsItsLimitBeforeTheText) {
    F.Register().SetStoredCaption(121, u"1234");
    F.Register().SetMaxCaptionLength(121, 8);
    QLineEdit edit;
    AnsiString text;

    const bool read = ReadDeviceCaption(121, Driver, {&edit}, 0, text);

    EXPECT_TRUE(read);
    EXPECT_EQ(text, "1234");
    EXPECT_EQ(edit.maxLength(), 8);
    EXPECT_TRUE(
        CallLogEquals(F.Log(), {"CaptionPurpose=121", "GetCaption()", "MaxCaptionLength", "Caption"}));
}

TEST_F(AccessorCalls, captionReadForALabelAsksNoLimit) {
    QLabel label;
    AnsiString text;

    ReadDeviceCaption(121, Driver, {&label}, 0, text);

    EXPECT_TRUE(CallLogEquals(F.Log(), {"CaptionPurpose=121", "GetCaption()", "Caption"}));
}

TEST_F(AccessorCalls, valueWriteSendsPurposeValueThenSet) {
    WriteDeviceValue(2, Driver, 1.5);

    EXPECT_TRUE(CallLogEquals(F.Log(), {"ValuePurpose=2", "Value=1.5", "SetValue()"}));
}

TEST_F(AccessorCalls, captionWriteSendsTheAnsiTextAsAWideString) {
    WriteDeviceCaption(69, QStringToAnsi(QStringLiteral("Спасибо")), Driver);

    EXPECT_TRUE(CallLogEquals(F.Log(), {"CaptionPurpose=69", "Caption=\"Спасибо\"", "SetCaption()"}));
    EXPECT_EQ(F.Register().StoredCaption(69), u"Спасибо");
}

TEST_F(AccessorCalls, failedReadAsksForTheDescriptionRightAfterTheFailingCall) {
    F.Register().FailMember("GetValue", 1, -3905, QStringLiteral("Неверный формат"));
    QLineEdit edit;

    EXPECT_THROW(ReadDeviceValue(198, Driver, {&edit}), Exception);

    EXPECT_TRUE(CallLogEquals(F.Log(), {"ValuePurpose=198", "GetValue()", "ResultDescription"}));
}

TEST_F(AccessorCalls, failedCaptionWriteAsksForTheDescriptionRightAfterSetCaption) {
    F.Register().FailMember("SetCaption", 1, -3905, QStringLiteral("Неверный формат"));

    EXPECT_THROW(WriteDeviceCaption(69, "x", Driver), Exception);

    EXPECT_TRUE(
        CallLogEquals(F.Log(), {"CaptionPurpose=69", "Caption=\"x\"", "SetCaption()", "ResultDescription"}));
}

TEST_F(AccessorCalls, unsupportedReadAsksNothingMore) {
    F.Register().FailMember("GetCaption", 1, -12, QStringLiteral("Не поддерживается"));
    QLineEdit edit;
    AnsiString text = "old";

    ReadDeviceCaption(121, Driver, {&edit}, 0, text);

    EXPECT_TRUE(CallLogEquals(F.Log(), {"CaptionPurpose=121", "GetCaption()"}));
}

TEST_F(AccessorCalls, failingCaptionGetRaisesInsteadOfGivingAnEmptyText) {
    F.Register().FailMember("Caption", 1, -1, QStringLiteral("Нет связи"));
    QLabel label;
    AnsiString text = "old";

    try {
        ReadDeviceCaption(121, Driver, {&label}, 0, text);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Нет связи"));
    }
}

TEST_F(AccessorCalls, embeddedZeroCharacterKeepsWhatFollows) {
    F.Register().SetStoredCaption(70, WideString(u"AB\0CD", 5));
    QLabel label;
    AnsiString text;

    ReadDeviceCaption(70, Driver, {&label}, 0, text);

    EXPECT_EQ(text, AnsiString("AB\0CD", 5));
}

TEST_F(AccessorCalls, editWithoutADriverLimitStaysUnlimited) {
    F.Register().SetMaxCaptionLength(121, 0);
    QLineEdit edit;
    AnsiString text;

    ReadDeviceCaption(121, Driver, {&edit}, 0, text);
    edit.setText(QString(100, QLatin1Char('x')));

    EXPECT_EQ(edit.text().size(), 100);
}

TEST_F(AccessorCalls, readWithoutADriverObjectRaisesAConversionError) {
    OleVariant none;
    QLabel label;

    EXPECT_THROW(ReadDeviceValue(198, none, {&label}), EVariantError);
}

} // namespace
