// The wizard's driver conversation over the system's own IDispatch, VARIANT and EXCEPINFO, with a
// driver that is not ours.

#include "emulator/SimulatedRegister.h"
#include "platform/Exception.h"
#include "platform/automation/Automation.h"
#include "tests/support/WizardFixture.h"
#include "tests/windows/ForwardingDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Puts a TForwardingDriver between the automation helpers and the simulated register. A call goes
// from FVariant through the driver to the register, so a test can check it twice: by the driver's
// counters and by the register's call log.
class RealDispatchTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        FDriver = new TForwardingDriver(Register.get());
        // The driver is born with one reference, which is handed over here. FDriver adds none, so
        // it must not be released by a test.
        FVariant = OleVariant(DispatchPtr::Adopt(FDriver));
    }

    // Asks the register directly, which leaves the driver's lookup count alone. The id is valid
    // for the driver too, as that forwards its lookups to the same register.
    DISPID IdOf(const wchar_t* Name) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(Name)};
        static_cast<IDispatch*>(Register.get())
            ->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
        return id;
    }

    TForwardingDriver* FDriver = nullptr;
    OleVariant FVariant;
};

TEST_F(RealDispatchTest, lateBoundAccessReachesAnotherVendorsObjectInTheOrderCalled) {
    Register->ClearCallLog();

    PutProperty(FVariant, u"ValuePurpose", OleVariant(198));
    const int code = CallCode(FVariant, u"GetValue");
    const double value = GetProperty(FVariant, u"Value").ToDouble();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, Register->StoredValue(198));
    EXPECT_EQ(Register->CallLog(), (std::vector<std::string>{"ValuePurpose=198", "GetValue()", "Value"}));
    // One invoke for each of the put, the method call and the get; name lookups are counted
    // separately.
    EXPECT_EQ(FDriver->Invokes(), 3);
}

TEST_F(RealDispatchTest, stringsWithEmbeddedZerosAndCyrillicCrossAsBstr) {
    // The length is explicit because the text contains a zero: five letters, the zero, the numero
    // sign and the digit make 8, while a length found by terminator would stop at 5.
    const WideString text(u"Касса\0№1", 8);

    PutProperty(FVariant, u"CaptionPurpose", OleVariant(70));
    PutProperty(FVariant, u"Caption", OleVariant(text));

    EXPECT_EQ(GetProperty(FVariant, u"Caption").ToString(), text);
}

TEST_F(RealDispatchTest, aDescriptionFilledInOnlyWhenAskedBecomesTheMessage) {
    // The driver returns its EXCEPINFO with no description, only the deferred function, so the
    // message below can match only if the calling side runs that function.
    FDriver->FailMember(IdOf(L"Value"), L"Нет связи с ККМ");

    try {
        GetProperty(FVariant, u"Value");
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Нет связи с ККМ"));
    }
}

TEST_F(RealDispatchTest, anUnknownMemberIsNamed) {
    try {
        GetProperty(FVariant, u"NoSuchMember");
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // Only the name is looked for, so the rest of the wording may change.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("NoSuchMember"))) << error.what();
    }
}

TEST_F(RealDispatchTest, byReferenceStringReachesTheObjectAsABstrReference) {
    WideString record = u"1;24;FF00";
    Register->ClearCallLog();

    // The variant gets the address of the local string, which must outlive the call.
    PutProperty(FVariant, u"OutboundStream", OleVariant::ByRef(&record));

    EXPECT_EQ(Register->CallLog(), (std::vector<std::string>{"OutboundStream=\"1;24;FF00\""}));
    // The log shows that the content arrived through the reference; this checks that the put left
    // the caller's string unchanged.
    EXPECT_EQ(record, u"1;24;FF00");
}

} // namespace
