/*
 * Tests the register's IDispatch side: lookup of names, the status for each shape of call,
 * conversion of arguments and reference counting. IdOf and InvokeRaw call GetIDsOfNames and Invoke
 * directly, so that the plain HRESULT can be compared. The tests of conversion go through
 * PutProperty and GetProperty instead, as an ordinary client would.
 */
#include "emulator/SimulatedRegister.h"
#include "platform/Exception.h"
#include "platform/automation/Automation.h"

#include <gtest/gtest.h>

namespace {

// The status is dropped, so a name that is not found shows only in the identifier, which the
// register then sets to DISPID_UNKNOWN.
DISPID IdOf(SimulatedRegister& r, const char16_t* name) {
    DISPID id = 0;
    r.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_SYSTEM_DEFAULT, &id);
    return id;
}

HRESULT InvokeRaw(SimulatedRegister& r, const char16_t* name, std::uint16_t flags,
                  std::vector<OleVariant> args, OleVariant* result = nullptr) {
    // Automation requires the new value of a property put to be a named argument with this
    // identifier. DispatchArguments gets its address, so the variable must live until Invoke
    // returns, as must args.
    DISPID putId = DISPID_PROPERTYPUT;
    // A put without arguments has nothing to name, so it is sent with no named argument and
    // reaches the register as a wrong argument count.
    const bool put = flags == DISPATCH_PROPERTYPUT && !args.empty();
    DISPPARAMS params = DispatchArguments(args.data(), static_cast<unsigned>(args.size()),
                                          put ? &putId : nullptr, put ? 1u : 0u);
    EXCEPINFO info{};
    unsigned argErr = 0;
    return r.Invoke(IdOf(r, name), IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, &info, &argErr);
}

TEST(RegisterDispatch, namesAreMatchedWithoutRegardToCase) {
    auto r = SimulatedRegister::Create();
    const DISPID id = IdOf(*r, u"ValuePurpose");

    for (const char16_t* spelling : {u"valuepurpose", u"VALUEPURPOSE", u"vAlUePuRpOsE"})
        EXPECT_EQ(IdOf(*r, spelling), id);
    // Value is the beginning of ValuePurpose, so a lookup that compared only the start of a name
    // would fail here.
    EXPECT_NE(IdOf(*r, u"Value"), id);
}

TEST(RegisterDispatch, unknownNameAnswersUnknownName) {
    auto r = SimulatedRegister::Create();
    const char16_t* names[] = {u"ValuePurposeX"};
    DISPID id = 0;

    EXPECT_EQ(r->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    EXPECT_THROW(GetProperty(r->AsVariant(), u"Valu"), Exception);
}

TEST(RegisterDispatch, namesBeyondTheMemberAreUnknown) {
    auto r = SimulatedRegister::Create();
    // In GetIDsOfNames the names after the first are those of arguments, not of further members.
    // None are known here, so the call fails as a whole although the first identifier is still
    // filled in.
    const char16_t* names[] = {u"Value", u"Purpose"};
    DISPID ids[2] = {};

    EXPECT_EQ(r->GetIDsOfNames(IID_NULL, names, 2, LOCALE_SYSTEM_DEFAULT, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], IdOf(*r, u"Value"));
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

struct InvokeCase {
    const char16_t* Name;
    std::uint16_t Flags;
    int ArgCount; // 1: an argument of the kind below
    // When set, the register itself is passed as an object, which converts neither to a number nor
    // to text, and TextArgument is ignored.
    bool DispatchArgument;
    const char16_t* TextArgument;
    HRESULT Status;
};

void PrintTo(const InvokeCase& c, std::ostream* out) {
    *out << QString::fromUtf16(c.Name).toStdString() << " flags " << c.Flags << " with " << c.ArgCount
         << " argument(s)";
}

class RegisterInvoke : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(RegisterInvoke, answersTheStatusOfTheCallsShape) {
    const InvokeCase c = GetParam();
    auto r = SimulatedRegister::Create();
    std::vector<OleVariant> args;
    if (c.ArgCount == 1)
        args.push_back(c.DispatchArgument ? OleVariant(r->AsVariant())
                                          : OleVariant(WideString(c.TextArgument)));

    EXPECT_EQ(InvokeRaw(*r, c.Name, c.Flags, std::move(args)), c.Status);
}

// The text "198" is accepted for a number because it converts, while a word gives a type mismatch.
// The kind of member is checked too: GetValue cannot be read as a property and Model cannot be
// put. Method and get flags together are valid for Model, since some automation clients always
// send both.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RegisterInvoke,
    ::testing::Values(InvokeCase{u"ValuePurpose", DISPATCH_PROPERTYPUT, 1, false, u"198", S_OK},
                      InvokeCase{u"ValuePurpose", DISPATCH_PROPERTYPUT, 1, true, u"", DISP_E_TYPEMISMATCH},
                      InvokeCase{u"Value", DISPATCH_PROPERTYPUT, 1, false, u"много", DISP_E_TYPEMISMATCH},
                      InvokeCase{u"Value", DISPATCH_PROPERTYPUT, 0, false, u"", DISP_E_BADPARAMCOUNT},
                      InvokeCase{u"Caption", DISPATCH_PROPERTYPUT, 1, true, u"", DISP_E_TYPEMISMATCH},
                      InvokeCase{u"GetValue", DISPATCH_METHOD, 1, false, u"1", DISP_E_BADPARAMCOUNT},
                      InvokeCase{u"GetValue", DISPATCH_PROPERTYGET, 0, false, u"", DISP_E_MEMBERNOTFOUND},
                      InvokeCase{u"Model", DISPATCH_PROPERTYPUT, 1, false, u"5", DISP_E_MEMBERNOTFOUND},
                      InvokeCase{u"Model", DISPATCH_PROPERTYGET, 1, false, u"5", DISP_E_BADPARAMCOUNT},
                      InvokeCase{u"Model", DISPATCH_METHOD | DISPATCH_PROPERTYGET, 0, false, u"", S_OK}));

TEST(RegisterDispatch, unknownIdentifierAnswersMemberNotFound) {
    auto r = SimulatedRegister::Create();
    DISPPARAMS params = DispatchArguments(nullptr, 0);

    // The result, exception and argument pointers are null, so the register must answer without
    // writing through them.
    EXPECT_EQ(
        r->Invoke(9999, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);
}

TEST(RegisterDispatch, putConvertsAsOleDoes) {
    auto r = SimulatedRegister::Create();
    const OleVariant driver = r->AsVariant();

    // Text put into a numeric property comes back as 34, and below a number put into a text
    // property comes back as "42".
    PutProperty(driver, u"ValuePurpose", WideString(u"34"));
    PutProperty(driver, u"Caption", 42);

    EXPECT_EQ(GetProperty(driver, u"ValuePurpose").ToInt(), 34);
    EXPECT_EQ(GetProperty(driver, u"Caption").ToString(), WideString(u"42"));
}

TEST(RegisterDispatch, variantsHoldReferencesThatTheyGiveBack) {
    auto r = SimulatedRegister::Create();
    {
        const OleVariant driver = r->AsVariant();
        const OleVariant copy = driver;
        // Four references: the one held by r, one each for driver and copy, and the one just
        // added. After the block both variants have given theirs back, so the next AddRef answers
        // 2.
        EXPECT_EQ(r->AddRef(), 4u);
        EXPECT_EQ(r->Release(), 3u);
    }

    EXPECT_EQ(r->AddRef(), 2u);
    EXPECT_EQ(r->Release(), 1u);
}

} // namespace
