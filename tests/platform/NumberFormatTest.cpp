/*
 * Checks number formatting and parsing against exact texts and values. FormatGeneral and
 * StrToFloat depend on a decimal separator held outside them, which SeparatorScope sets for the
 * length of a block, so their cases run with both the point and the comma. Tables are written with
 * the point, and WithComma derives the other form. StrToInt takes no separator. Text that can't be
 * read raises EConvertError with the text in its message.
 */
#include "platform/NumberFormat.h"
#include "platform/Exception.h"
#include "tests/support/SeparatorScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Expected texts use the point; the comma form is derived from them.
struct FormatCase {
    double value;
    const char* withPoint;
};

// GoogleTest finds this by the argument's type and uses it to describe a failing case.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.withPoint;
}

// Works on its own copy and changes every point, so "1.5.5" would become "1,5,5".
std::string WithComma(std::string text) {
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

class FormatGeneralTest : public ::testing::TestWithParam<FormatCase> {};

// The inner block ends the first scope before the comma is set, so the two settings don't overlap.
TEST_P(FormatGeneralTest, writesFifteenSignificantDigitsUnderEitherSeparator) {
    {
        SeparatorScope point('.');
        EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().withPoint);
    }
    SeparatorScope comma(',');
    EXPECT_EQ(FormatGeneral(GetParam().value), WithComma(GetParam().withPoint));
}

// Plain notation runs from 0.00001 up to 15 whole digits, and outside that range an exponent is
// used. The form is chosen after rounding: 999999999999999.9 rounds up to sixteen digits and
// becomes 1E15. Trailing zeros are dropped, so 0.1 + 0.2, slightly above 0.3 in binary, gives
// "0.3". Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatGeneralTest,
    ::testing::Values(
        FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{5, "5"}, FormatCase{12, "12"},
        FormatCase{-3, "-3"}, FormatCase{0.5, "0.5"}, FormatCase{-0.5, "-0.5"}, FormatCase{0.1 + 0.2, "0.3"},
        FormatCase{1.0 / 3, "0.333333333333333"}, FormatCase{2.0 / 3, "0.666666666666667"},
        FormatCase{100.25, "100.25"}, FormatCase{123456789012345.0, "123456789012345"},
        FormatCase{999999999999999.0, "999999999999999"}, FormatCase{999999999999999.9, "1E15"},
        FormatCase{1e15, "1E15"}, FormatCase{1e16, "1E16"},
        FormatCase{1234567890123456.0, "1.23456789012346E15"}, FormatCase{1e20, "1E20"},
        FormatCase{-1.5e20, "-1.5E20"}, FormatCase{1e-5, "0.00001"}, FormatCase{1.5e-5, "0.000015"},
        FormatCase{0.000099999, "0.000099999"}, FormatCase{9.9999999999999999e-6, "0.00001"},
        FormatCase{1e-6, "1E-6"}, FormatCase{1.5e-6, "1.5E-6"}, FormatCase{-2.5e-7, "-2.5E-7"},
        FormatCase{1e308, "1E308"}, FormatCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
        FormatCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        FormatCase{1e-300, "1E-300"}, FormatCase{std::numeric_limits<double>::infinity(), "INF"},
        FormatCase{-std::numeric_limits<double>::infinity(), "-INF"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "NAN"}));

// Values whose exact binary value lies halfway between two 15-digit texts: the tie goes away from zero,
// whichever of the two ends in an even digit.
INSTANTIATE_TEST_SUITE_P(ExactTies, FormatGeneralTest,
                         ::testing::Values(FormatCase{100000000000000.5, "100000000000001"},
                                           FormatCase{-100000000000000.5, "-100000000000001"},
                                           FormatCase{12345678901234.25, "12345678901234.3"},
                                           FormatCase{-12345678901234.25, "-12345678901234.3"},
                                           FormatCase{1234567890123.125, "1234567890123.13"},
                                           FormatCase{0.00001239776611328125, "0.0000123977661132813"},
                                           FormatCase{1000000000000005.0, "1.00000000000001E15"},
                                           FormatCase{-1000000000000005.0, "-1.00000000000001E15"},
                                           FormatCase{10000000000000050.0, "1.00000000000001E16"},
                                           FormatCase{999999999999999.5, "1E15"},
                                           FormatCase{-999999999999999.5, "-1E15"},
                                           FormatCase{0x1p-22, "2.38418579101563E-7"},
                                           FormatCase{-0x1p-22, "-2.38418579101563E-7"}));

// Just below and just above a tie the nearer text wins, as without ties.
INSTANTIATE_TEST_SUITE_P(
    NearTies, FormatGeneralTest,
    ::testing::Values(FormatCase{std::nextafter(100000000000000.5, 0.0), "100000000000000"},
                      FormatCase{std::nextafter(100000000000000.5, 1e300), "100000000000001"},
                      FormatCase{1.000000000000005, "1.00000000000001"}, FormatCase{2.5e-6, "2.5E-6"}));

// The value must match exactly, without a tolerance.
struct ParseCase {
    const char* text; // with '.' standing for the separator in force
    double value;
};

class StrToFloatTest : public ::testing::TestWithParam<ParseCase> {};

// The same number is read twice, and only the separator differs between the text and the setting.
TEST_P(StrToFloatTest, readsDecimalNumbersInTheSeparatorInForce) {
    {
        SeparatorScope point('.');
        EXPECT_EQ(StrToFloat(GetParam().text), GetParam().value) << GetParam().text;
    }
    SeparatorScope comma(',');
    EXPECT_EQ(StrToFloat(WithComma(GetParam().text)), GetParam().value) << WithComma(GetParam().text);
}

// Blanks around the number, leading zeros, a plus sign and a missing digit on one side of the
// separator are accepted. The last case is below the normal range of a double yet still not zero,
// so it is read and not refused.
INSTANTIATE_TEST_SUITE_P(Numbers, StrToFloatTest,
                         ::testing::Values(ParseCase{"0", 0}, ParseCase{"5", 5}, ParseCase{"-3", -3},
                                           ParseCase{"+7", 7}, ParseCase{"0.5", 0.5}, ParseCase{"-0.5", -0.5},
                                           ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"007", 7},
                                           ParseCase{" \t1.25 ", 1.25}, ParseCase{"1E20", 1e20},
                                           ParseCase{"1e20", 1e20}, ParseCase{"1.5E-6", 1.5e-6},
                                           ParseCase{"1E+3", 1000}, ParseCase{"2.5e007", 2.5e7},
                                           ParseCase{"0.333333333333333", 0.333333333333333},
                                           ParseCase{"1.7976931348623E308", 1.7976931348623e308},
                                           ParseCase{"4.94065645841247E-324", 4.94065645841247e-324}));

class StrToFloatRejectTest : public ::testing::TestWithParam<const char*> {};

// Each text must fail under both separators, so texts valid under just one of them, such as "0,5",
// are tested separately below.
TEST_P(StrToFloatRejectTest, refusesAnythingElseNamingTheText) {
    for (char separator : {'.', ','}) {
        SeparatorScope scope(separator);
        try {
            StrToFloat(GetParam());
            // Records the failure without leaving the test, so the other separator is still tried.
            ADD_FAILURE() << "accepted \"" << GetParam() << "\" under '" << separator << "'";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(GetParam()))) << e.what();
        }
    }
}

// Numbers out of range are refused in both directions: 1e999 is not read as infinity, nor 1e-999
// as zero. 1.79769313486232E308 is what FormatGeneral writes for the largest double; rounded up to
// 15 digits, it lies beyond the range and can't be read back. Hex forms and the names of infinity
// and NaN are refused too.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatRejectTest,
                         ::testing::Values("", "   ", "abc", "-", "+", ".", ",", "1.5.5", "1,5,5", "1.2,5",
                                           "1e", "1e+", "e5", "E5", "1 2", "--1", "+-1", "0x10", "$10", "inf",
                                           "INF", "nan", "NAN", "infinity", "1e999", "-1e999", "1e-999",
                                           "1.79769313486232E308", "1,000.5", "1d5", "5%"));

// A separator that isn't in force is an error; it is neither skipped as a digit group mark nor
// taken for the decimal one.
TEST(StrToFloatOtherSeparatorTest, theOtherSeparatorIsRefused) {
    {
        SeparatorScope point('.');
        EXPECT_THROW(StrToFloat("0,5"), EConvertError);
    }
    SeparatorScope comma(',');
    EXPECT_THROW(StrToFloat("0.5"), EConvertError);
}

// Formatting keeps 15 digits, so a value like 1.0 / 3 doesn't come back unchanged; what comes back
// must equal its rounded form.
TEST(NumberTextRoundTripTest, readingTheWrittenTextGivesTheValueRoundedToFifteenDigits) {
    for (char separator : {'.', ','}) {
        SeparatorScope scope(separator);
        for (double value : {0.1, 1.0 / 3, -2.0 / 7, 1e15, 123.456, 1.5e-6, 6.02214076e23, 1e-300}) {
            char rounded[32];
            // One digit before the point and 14 after it make the same 15 significant digits.
            std::snprintf(rounded, sizeof rounded, "%.14e", value);
            EXPECT_EQ(StrToFloat(FormatGeneral(value)), std::strtod(rounded, nullptr))
                << FormatGeneral(value);
        }
    }
}

struct IntCase {
    const char* text;
    int value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

// No separator is set here because whole numbers contain none.
TEST_P(StrToIntTest, readsDecimalIntegers) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Both ends of the int range are included. The lowest is written as a subtraction because
// 2147483648 doesn't fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Integers, StrToIntTest,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"346", 346}, IntCase{"007", 7},
                                           IntCase{"-12", -12}, IntCase{"+5", 5},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}));

class StrToIntRejectTest : public ::testing::TestWithParam<const char*> {};

// The whole text must be an integer: "1.0" and "1e3" are refused although their values are whole.
TEST_P(StrToIntRejectTest, refusesAnythingElseNamingTheText) {
    try {
        StrToInt(GetParam());
        ADD_FAILURE() << "accepted \"" << GetParam() << "\"";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromLatin1(GetParam()))) << e.what();
    }
}

// 2147483648 and -2147483649 lie one step outside the range and must raise, not wrap round. The
// twenty-digit text exceeds even 64 bits.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejectTest,
                         ::testing::Values("", "-", "+", "abc", "1.0", "1,0", "1e3", "0x10", "$10",
                                           "2147483648", "-2147483649", "99999999999999999999", "+-1"));

} // namespace
