// Reading a driver property through the dispatch interface directly, and the ANSI conversion.

#include "device/DispatchHelpers.h"
#include "platform/Exception.h"

#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A dispatch object with one property whose get answers what the test sets.
class ScriptedDispatch final : public DispatchBase {
public:
    HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, unsigned count, LCID locale,
                          DISPID* ids) override {
        NullIid = std::memcmp(&iid, &IID_NULL, sizeof iid) == 0;
        Count = count;
        Locale = locale;
        if (WideString(names[0]) != u"Caption")
            return DISP_E_UNKNOWNNAME;
        ids[0] = 7;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, const GUID&, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                   OleVariant* result, EXCEPINFO* excepInfo, unsigned*) override {
        Id = id;
        Locale = locale;
        Flags = flags;
        Arguments = params ? params->cArgs : 0;
        ResultWasEmpty = result && result->IsEmpty();
        if (Failure) {
            if (excepInfo)
                SetExceptionText(excepInfo, *Failure);
            return DISP_E_EXCEPTION;
        }
        if (Answer)
            *result = *Answer;
        return S_OK;
    }

    std::optional<OleVariant> Answer;
    std::optional<WideString> Failure;
    bool NullIid = false;
    unsigned Count = 0;
    LCID Locale = 0;
    DISPID Id = 0;
    std::uint16_t Flags = 0;
    unsigned Arguments = 99;
    bool ResultWasEmpty = false;
};

class DispatchHelpers : public ::testing::Test {
protected:
    ComPtr<ScriptedDispatch> Disp = ComPtr<ScriptedDispatch>::Adopt(new ScriptedDispatch);
};

TEST_F(DispatchHelpers, dispIdAsksOneNameWithTheNullIidAndTheSystemLocale) {
    const DISPID id = GetDispID(Disp.get(), u"Caption");

    EXPECT_EQ(id, 7);
    EXPECT_TRUE(Disp->NullIid);
    EXPECT_EQ(Disp->Count, 1u);
    EXPECT_EQ(Disp->Locale, 2048u);
}

TEST_F(DispatchHelpers, unknownNameRaisesNamingIt) {
    try {
        GetDispID(Disp.get(), u"Caption2");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Caption2")));
    }
}

TEST_F(DispatchHelpers, propertyGetEmptiesTheResultAndPassesNoArguments) {
    OleVariant result = 5;

    GetDispProperty(Disp.get(), 7, result);

    EXPECT_TRUE(Disp->ResultWasEmpty);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(Disp->Flags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(Disp->Arguments, 0u);
    EXPECT_EQ(Disp->Locale, 2048u);
    EXPECT_EQ(Disp->Id, 7);
}

TEST_F(DispatchHelpers, propertyThatDeliversNothingGivesAnEmptyText) {
    AnsiString text = "old";

    GetDispPropertyText(Disp.get(), 7, text);

    EXPECT_EQ(text, AnsiString());
}

TEST_F(DispatchHelpers, propertyTextIsConvertedToTheAnsiCodePage) {
    Disp->Answer = OleVariant(u"Чек");
    AnsiString text;

    GetDispPropertyText(Disp.get(), 7, text);

    EXPECT_EQ(text, QStringToAnsi(QStringLiteral("Чек")));
}

TEST_F(DispatchHelpers, nonStringPropertyIsConvertedNotMisread) {
    Disp->Answer = OleVariant(42);
    AnsiString text;

    GetDispPropertyText(Disp.get(), 7, text);

    EXPECT_EQ(text, "42");
}

TEST_F(DispatchHelpers, failedGetRaisesTheDriversText) {
    Disp->Failure = u"Нет связи";
    AnsiString text = "old";

    try {
        GetDispPropertyText(Disp.get(), 7, text);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Нет связи"));
    }
}

struct ConversionCase {
    const char* Name;
    WideString Wide;
    AnsiString Expected;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.Name;
}

class WideToAnsiConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(WideToAnsiConversion, givesExactlyTheBytesOfTheCodePage) {
    const ConversionCase c = GetParam();
    AnsiString text = "previous";

    WideToAnsi(c.Wide.data(), static_cast<int>(c.Wide.size()), text);

    EXPECT_EQ(text, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WideToAnsiConversion,
    ::testing::Values(ConversionCase{"empty", u"", ""}, ConversionCase{"latin", u"abc", "abc"},
                      ConversionCase{"cyrillic", u"Яё", "\xDF\xB8"},
                      ConversionCase{"embeddedZero", WideString(u"A\0B", 3), AnsiString("A\0B", 3)},
                      ConversionCase{"trailingZero", WideString(u"A\0", 2), AnsiString("A\0", 2)},
                      ConversionCase{"outsideCodePage", u"a\u4E2Db", "a?b"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.Name); });

} // namespace
