/*
 * Checks how a variant converts to bool, int, double and text, running four conversions on each
 * row of one table. Separate tests cover strings with embedded zeros, a variant that refers to a
 * caller's string, and conversions that must raise EVariantError rather than return a default. The
 * tests share no state, so their order does not matter.
 */
#include "platform/Exception.h"
#include "platform/automation/OleVariant.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ConversionCase {
    OleVariant Value;
    bool Bool;
    int Int;
    double Double;
    WideString Text;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << QString::fromStdU16String(c.Text).toStdString(); }

class OleVariantConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(OleVariantConversion, convertsAsOleDoes) {
    const ConversionCase& c = GetParam();

    EXPECT_EQ(c.Value.ToBool(), c.Bool);
    EXPECT_EQ(c.Value.ToInt(), c.Int);
    EXPECT_DOUBLE_EQ(c.Value.ToDouble(), c.Double);
    EXPECT_EQ(c.Value.ToString(), c.Text);
}

// True becomes -1 as a number, not 1. Fractions round to the nearest integer with ties going to
// the even one, so 2.5 gives 2 and 3.5 gives 4; -0.4 gives 0 but is still true, because the
// unrounded value is not zero.
INSTANTIATE_TEST_SUITE_P(
    Table, OleVariantConversion,
    ::testing::Values(ConversionCase{OleVariant(), false, 0, 0, u""},
                      ConversionCase{OleVariant(true), true, -1, -1, u"True"},
                      ConversionCase{OleVariant(false), false, 0, 0, u"False"},
                      ConversionCase{OleVariant(42), true, 42, 42, u"42"},
                      ConversionCase{OleVariant(-7), true, -7, -7, u"-7"},
                      ConversionCase{OleVariant(2.5), true, 2, 2.5, u"2.5"},  // half to even
                      ConversionCase{OleVariant(3.5), true, 4, 3.5, u"3.5"},
                      ConversionCase{OleVariant(-0.4), true, 0, -0.4, u"-0.4"},
                      ConversionCase{OleVariant(u" 12 "), true, 12, 12, u" 12 "},
                      ConversionCase{OleVariant(u"1e2"), true, 100, 100, u"1e2"}));

TEST(OleVariant, stringKeepsEmbeddedZeroCharacters) {
    // The length is passed explicitly because reading up to the first zero would keep only "ab".
    const WideString text(u"ab\0cd", 5);

    const OleVariant value(text);

    EXPECT_EQ(value.StringValue().size(), 5u);
    EXPECT_EQ(value.ToString(), text);
}

TEST(OleVariant, byReferenceStringReadsAndWritesTheTarget) {
    WideString target = u"record";

    const OleVariant ref = OleVariant::ByRef(&target);
    *ref.StringRefTarget() = u"changed";

    EXPECT_EQ(ref.Type(), VarType::StringRef);
    EXPECT_EQ(ref.ToString(), u"changed");
    EXPECT_EQ(target, u"changed");
}

TEST(OleVariant, valuesThatDoNotConvertRaise) {
    EXPECT_THROW(OleVariant(u"word").ToInt(), EVariantError);
    EXPECT_THROW(OleVariant(u"word").ToDouble(), EVariantError);
    EXPECT_THROW(OleVariant(u"").ToBool(), EVariantError);
    // The value is numeric, but too large for a 32-bit int.
    EXPECT_THROW(OleVariant(1e12).ToInt(), EVariantError);
    EXPECT_THROW(OleVariant(42).ToDispatch(), EVariantError);
    EXPECT_THROW(OleVariant().ToDispatch(), EVariantError);
}

TEST(OleVariant, textBooleansConvertWithoutRegardToCase) {
    EXPECT_TRUE(OleVariant(u"TRUE").ToBool());
    EXPECT_FALSE(OleVariant(u"False").ToBool());
}

} // namespace
