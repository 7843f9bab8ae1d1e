/*
 * Drives a simulated register through its automation members and compares codes, stored settings
 * and texts with expectations written out here. The parameterised suites take one struct per case,
 * build a fixture for the case's model, make a call through the helpers and then look at the
 * driver's properties or, past the driver, at f.Register(). The plain tests cover whole purpose
 * ranges and sequences of calls. No fixture is shared between tests, so a setting written in one
 * cannot reach another.
 */
#include "emulator/ResultCodes.h"
#include "tests/emulator/RegisterCalls.h"
#include "tests/support/RegisterFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Caption chooses between two separate numberings: with true, Purpose goes to ReadCaption, with
// false to ReadValue. The same number can therefore stand for two settings.
struct SupportCase {
    int Model;
    bool Caption;
    int Purpose;
    int Code;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SupportCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SupportCase& c, std::ostream* out) {
    *out << "model " << c.Model << (c.Caption ? " caption " : " value ") << c.Purpose << " -> " << c.Code;
}

class RegisterSupport : public ::testing::TestWithParam<SupportCase> {};

TEST_P(RegisterSupport, readAnswersTheModelsCodeAndLeavesItInResultCode) {
    const SupportCase c = GetParam();
    RegisterFixture f(c.Model);

    // The helper's return value is kept because the same code must also be found in ResultCode,
    // and ResultDescription must be the text belonging to it.
    const int code = c.Caption ? ReadCaption(f.Driver(), c.Purpose) : ReadValue(f.Driver(), c.Purpose);

    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), c.Code);
    EXPECT_EQ(Text(f.Driver(), u"ResultDescription"), ResultCodes::Description(c.Code));
}

// Several cases sit on the edges of the purpose ranges. Values end at 346: model 102 answers 0
// there, but -3839 for 347 and for -1. Captions end at 302, and 303 gives -3839. Inside the range
// a model may still lack a setting: 101 answers -12 for value 253 and -3841 for caption 226.
INSTANTIATE_TEST_SUITE_P(PurposeByModel, RegisterSupport,
                         ::testing::Values(SupportCase{102, false, 198, 0}, SupportCase{102, false, 253, 0},
                                           SupportCase{101, false, 253, -12}, SupportCase{104, false, 253, 0},
                                           SupportCase{104, false, 60, 0}, SupportCase{102, false, 60, 0},
                                           SupportCase{102, false, 346, 0}, SupportCase{101, false, 346, -12},
                                           SupportCase{102, false, 347, -3839},
                                           SupportCase{102, false, -1, -3839}, SupportCase{102, true, 228, 0},
                                           SupportCase{101, true, 226, -3841},
                                           SupportCase{101, true, 228, -3841}, SupportCase{101, true, 225, 0},
                                           SupportCase{104, true, 78, 0}, SupportCase{102, true, 78, 0},
                                           SupportCase{101, true, 302, -12},
                                           SupportCase{102, true, 303, -3839}));

// The codes a read may answer: the "not available" set, and -3905 only where a caption read tolerates it.
bool IsConventionalCode(int code, bool caption, int purpose) {
    // The comparison with 1 also means that a code entered twice in NotAvailable would not be
    // accepted.
    if (code == 0 || std::ranges::count(ResultCodes::NotAvailable, code) == 1)
        return true;
    // Both ends count. With -3905, caption 65 is conventional and caption 66 is not, since the
    // next range starts at 69; a value read with -3905 is refused whatever its purpose.
    const auto in = [purpose](int low, int high) { return purpose >= low && purpose <= high; };
    return caption && code == ResultCodes::WrongFormat &&
           (in(39, 65) || in(69, 88) || in(122, 190) || in(229, 248));
}

TEST(RegisterConventions, everyPurposeOfEveryModelAnswersSupportedOrNotAvailable) {
    for (int model : SimulatedRegister::KnownModels()) {
        RegisterFixture f(model);
        // EXPECT lets the loop run on after a failure, so one run lists each model and purpose
        // that breaks the rule. The limits 346 and 302 must move together with the sizes of the
        // two purpose tables.
        for (int p = 0; p <= 346; ++p)
            EXPECT_TRUE(IsConventionalCode(ReadValue(f.Driver(), p), false, p)) << model << " value " << p;
        for (int p = 0; p <= 302; ++p)
            EXPECT_TRUE(IsConventionalCode(ReadCaption(f.Driver(), p), true, p)) << model << " caption " << p;
    }
}

TEST(RegisterConventions, defaultModelSupportsEverySettingOfThePages) {
    RegisterFixture f;
    // Only code 0 passes here. The range test above would also accept a "not available" code, so a
    // setting that the default model lost would go unnoticed there.
    for (int p : {198, 52, 46, 55, 213, 214, 51, 8, 196, 60, 0, 45, 73, 207, 253, 34, 2, 3, 41, 322})
        EXPECT_EQ(ReadValue(f.Driver(), p), 0) << "value " << p;
    for (int p : {121, 66, 67, 68, 223, 224, 225, 226, 227, 228, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78})
        EXPECT_EQ(ReadCaption(f.Driver(), p), 0) << "caption " << p;
}

TEST(RegisterConventions, successClearsTheLastFailure) {
    RegisterFixture f(101);
    // The failure comes first so that the zero and the empty text checked below must come from the
    // later successful read, not from the state of a fresh driver.
    ASSERT_EQ(ReadValue(f.Driver(), 253), -12);

    ASSERT_EQ(ReadValue(f.Driver(), 34), 0);

    EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), 0);
    EXPECT_EQ(Text(f.Driver(), u"ResultDescription"), QString());
}

// The texts are spelled out because RegisterSupport compares the driver with
// ResultCodes::Description itself: a changed text would alter both sides there and still pass.
// Here it fails.
TEST(RegisterConventions, failureTextsAreTheDriversRussianTexts) {
    EXPECT_EQ(ResultCodes::Description(-12),
              QStringLiteral("Не поддерживается в данной версии оборудования"));
    EXPECT_EQ(ResultCodes::Description(-4056), QStringLiteral("Параметр доступен только для чтения"));
    EXPECT_EQ(ResultCodes::Description(-6), QStringLiteral("Недопустимое значение"));
    EXPECT_EQ(ResultCodes::Description(-3905), QStringLiteral("Неверный формат или значение"));
    EXPECT_EQ(ResultCodes::Description(-3841), QStringLiteral("Неверный номер поля"));
    EXPECT_EQ(ResultCodes::Description(-3840), QStringLiteral("Неверный номер ряда"));
    EXPECT_EQ(ResultCodes::Description(-3839), QStringLiteral("Неверный номер таблицы"));
    EXPECT_EQ(ResultCodes::Description(-3837), QStringLiteral("Смена открыта, операция невозможна"));
    EXPECT_EQ(ResultCodes::Description(-17), QStringLiteral("Нет больше элементов отчета"));
}

TEST(RegisterConventions, readingAValueDeliversItInValue) {
    RegisterFixture f;

    // The value is looked at only after code 0; ASSERT ends the test otherwise, as Value would
    // then say nothing about this read.
    ASSERT_EQ(ReadValue(f.Driver(), 34), 0);

    EXPECT_EQ(GetProperty(f.Driver(), u"Value").ToDouble(), 9.0); // 19200 baud
}

// Length is the limit the driver reports in MaxCaptionLength, not the size of the text. For model
// 102 the text has 4 characters and the limit is 8.
struct PasswordCase {
    int Model;
    const char16_t* Password;
    int Length;
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << "model " << c.Model;
}

class RegisterPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(RegisterPassword, captionReadDeliversTextAndItsMaximumLength) {
    RegisterFixture f(GetParam().Model);

    ASSERT_EQ(ReadCaption(f.Driver(), 121), 0);

    EXPECT_EQ(GetProperty(f.Driver(), u"Caption").ToString(), WideString(GetParam().Password));
    EXPECT_EQ(GetProperty(f.Driver(), u"MaxCaptionLength").ToInt(), GetParam().Length);
}

INSTANTIATE_TEST_SUITE_P(Models, RegisterPassword,
                         ::testing::Values(PasswordCase{101, u"00000000", 8}, PasswordCase{102, u"0000", 8},
                                           PasswordCase{104, u"0000", 4}));

TEST(RegisterConventions, aPaymentNameHoldsATab) {
    RegisterFixture f;

    ASSERT_EQ(ReadCaption(f.Driver(), 225), 0);

    // The tab must arrive as a character of the text, neither expanded to spaces nor dropped.
    EXPECT_EQ(GetProperty(f.Driver(), u"Caption").ToString(), WideString(u"ПОДАР.\tКАРТОЙ"));
}

TEST(RegisterConventions, everyCaptionFitsItsMaximumLength) {
    for (int model : SimulatedRegister::KnownModels()) {
        RegisterFixture f(model);
        // Asks the register directly instead of reading through the driver, so captions that a
        // model refuses to read are checked as well. The cast keeps the comparison between signed
        // numbers.
        for (int p = 0; p <= 302; ++p)
            EXPECT_LE(static_cast<int>(f.Register().StoredCaption(p).size()),
                      f.Register().MaxCaptionLength(p))
                << model << " caption " << p;
    }
}

struct WriteCase {
    int Model;
    int Purpose;
    double Value;
    int Code;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << "model " << c.Model << " value " << c.Purpose << " := " << c.Value << " -> " << c.Code;
}

class RegisterValueWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RegisterValueWrite, storesAcceptedValuesOnlyAndAnswersTheCode) {
    const WriteCase c = GetParam();
    RegisterFixture f(c.Model);
    // Has to be taken before the write: for a refused value it is the expected content afterwards.
    // Writing 256 to purpose 60 answers -6 and must leave the store equal to this number.
    const double before = f.Register().StoredValue(c.Purpose);

    EXPECT_EQ(WriteValue(f.Driver(), c.Purpose, c.Value), c.Code);

    EXPECT_EQ(f.Register().StoredValue(c.Purpose), c.Code == 0 ? c.Value : before);
    EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), c.Code);
}

// Most cases come in pairs around a limit. Purpose 0 takes 1 and 9999 but not 0 or 10000, purpose
// 60 takes 255 but not 256, and purpose 34 takes 9 but not 10. Fractions depend on the purpose: 52
// refuses 0.5 with -6 while 20 stores 20.5. Purposes 1 and 7 answer -4056, the read-only code,
// whatever the range.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RegisterValueWrite,
    ::testing::Values(WriteCase{102, 198, 0, 0}, WriteCase{102, 198, 1, 0}, WriteCase{102, 198, 2, -6},
                      WriteCase{102, 198, -1, -6}, WriteCase{102, 52, 0.5, -6}, WriteCase{102, 34, 9, 0},
                      WriteCase{102, 34, 5, 0}, WriteCase{102, 34, 0, -6}, WriteCase{102, 34, 10, -6},
                      WriteCase{102, 0, 1, 0}, WriteCase{102, 0, 9999, 0}, WriteCase{102, 0, 0, -6},
                      WriteCase{102, 0, 10000, -6}, WriteCase{102, 60, 255, 0}, WriteCase{102, 60, 256, -6},
                      WriteCase{102, 8, 3, 0}, WriteCase{102, 8, 5, -6}, WriteCase{102, 207, 3, 0},
                      WriteCase{102, 2, 2, 0}, WriteCase{102, 2, 3, -6}, WriteCase{102, 322, 7, 0},
                      WriteCase{102, 322, 0, -6}, WriteCase{102, 1, 5, -4056}, WriteCase{102, 7, 5, -4056},
                      WriteCase{101, 253, 1, -12}, WriteCase{104, 60, 3, 0}, WriteCase{102, 20, 20.5, 0}));

TEST(RegisterConventions, valueOutsideThePurposeTableIsAWrongTable) {
    RegisterFixture f;

    // Purpose 400 lies beyond the last value purpose, 346. Only the code is checked, since there
    // is no stored value to compare.
    EXPECT_EQ(WriteValue(f.Driver(), 400, 1), -3839);
}

struct CaptionWriteCase {
    int Model;
    int Purpose;
    int Length; // of the text written; -1 for the purpose's maximum
    int Code;
};

void PrintTo(const CaptionWriteCase& c, std::ostream* out) {
    *out << "model " << c.Model << " caption " << c.Purpose << " of length " << c.Length << " -> " << c.Code;
}

class RegisterCaptionWrite : public ::testing::TestWithParam<CaptionWriteCase> {};

TEST_P(RegisterCaptionWrite, storesAcceptedTextsOnlyAndAnswersTheCode) {
    const CaptionWriteCase c = GetParam();
    RegisterFixture f(c.Model);
    const WideString before = f.Register().StoredCaption(c.Purpose);
    // A length of -1 becomes the model's own limit, so the case writes the longest text allowed
    // without naming the number.
    const int length = c.Length < 0 ? f.Register().MaxCaptionLength(c.Purpose) : c.Length;
    // The letter is one UTF-16 unit but two bytes in UTF-8. Model 101 takes 36 of them for caption
    // 69 and refuses 37, so the limit counts characters and not UTF-8 bytes.
    const WideString text(static_cast<std::size_t>(length), u'Ж');

    EXPECT_EQ(WriteCaption(f.Driver(), c.Purpose, text), c.Code);

    EXPECT_EQ(f.Register().StoredCaption(c.Purpose), c.Code == 0 ? text : before);
}

// The same purpose may differ by model: caption 67 can be written on 102 but is read-only, -4056,
// on 101. An empty text is a valid one, as the case with length 0 shows.
INSTANTIATE_TEST_SUITE_P(
    Limits, RegisterCaptionWrite,
    ::testing::Values(CaptionWriteCase{102, 69, -1, 0}, CaptionWriteCase{102, 69, 41, -6},
                      CaptionWriteCase{101, 69, 37, -6}, CaptionWriteCase{101, 69, 36, 0},
                      CaptionWriteCase{102, 67, 5, 0}, CaptionWriteCase{101, 67, 5, -4056},
                      CaptionWriteCase{102, 1, 3, -4056}, CaptionWriteCase{101, 226, 3, -3841},
                      CaptionWriteCase{104, 78, 3, 0}, CaptionWriteCase{102, 121, 0, 0}));

TEST(RegisterConventions, writtenTextReadsBackWithEmbeddedZero) {
    RegisterFixture f;
    // The explicit length 3 is needed: built from the pointer alone, the text would stop at the
    // zero and hold one letter.
    const WideString text(u"А\0Б", 3);

    ASSERT_EQ(WriteCaption(f.Driver(), 70, text), 0);
    ASSERT_EQ(ReadCaption(f.Driver(), 70), 0);

    EXPECT_EQ(GetProperty(f.Driver(), u"Caption").ToString(), text);
}

TEST(RegisterConventions, headerDataDescribesTheModelAndTheFixedClock) {
    RegisterFixture f(101);
    // The clock is fixed before the first read; otherwise the date and time members could not be
    // compared with constants.
    f.Register().FixClock(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0)));

    EXPECT_EQ(GetProperty(f.Driver(), u"Model").ToInt(), 101);
    EXPECT_EQ(Text(f.Driver(), u"UDescription"), QStringLiteral("ВИРОВОРИ-ЗЕДЕДА 101К"));
    EXPECT_EQ(Text(f.Driver(), u"SerialNumber"), QStringLiteral("00101734"));
    EXPECT_EQ(Text(f.Driver(), u"ROMVersion"), QStringLiteral("2.04"));
    EXPECT_EQ(GetProperty(f.Driver(), u"UBuild").ToInt(), 1187);
    EXPECT_EQ(GetProperty(f.Driver(), u"UCodePage").ToInt(), 1251);
    EXPECT_FALSE(GetProperty(f.Driver(), u"Fiscal").ToBool());
    // Runs parallel to members, so the order must match: index 0 is Day with 5, index 2 is Year
    // with 2024. A failure prints the index.
    const int moment[] = {5, 3, 2024, 9, 7, 0};
    const char16_t* const members[] = {u"Day", u"Month", u"Year", u"Hour", u"Minute", u"Second"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetProperty(f.Driver(), members[i]).ToInt(), moment[i]) << i;
}

TEST(RegisterConventions, modeSequenceAfterWritingEntersTheModeSet) {
    RegisterFixture f;

    EXPECT_EQ(CallCode(f.Driver(), u"ResetMode"), 0);
    // SetMode takes no argument and enters the mode held in this property, so the put must come
    // before the call.
    PutProperty(f.Driver(), u"Mode", 4);
    EXPECT_EQ(CallCode(f.Driver(), u"SetMode"), 0);
    PutProperty(f.Driver(), u"CaptionTable", 0);

    EXPECT_EQ(f.Register().ActiveMode(), 4);
    EXPECT_EQ(GetProperty(f.Driver(), u"CaptionTable").ToInt(), 0);
}

} // namespace
