/*
 * Pins down the text of the exchange file, entry by entry, and how it is read back. Captions,
 * values and picture records are written into an in-memory TIniFile, and its serialized form is
 * compared byte for byte. Many cases then pass that text to Walk, which lists what the import
 * meets: "V" and "C" entries with their number, "R" for a picture record and "E" for the end of a
 * picture. What the format cannot carry must raise an exception and leave the file as it was.
 */
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "tests/support/SeparatorScope.h"
#include "tests/wizard/RecordedImportEntries.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct CaptionCase {
    std::string text;
    std::string encoded;
};

class CaptionEncodingTest : public ::testing::TestWithParam<CaptionCase> {};

// A control character becomes the byte 7F followed by its code plus 20 hex: CR (0D) gives 7F 2D,
// LF (0A) gives 7F 2A, and 1F gives 7F 3F. The blank, 20 hex, is the first code that is copied as
// it stands.
TEST_P(CaptionEncodingTest, encodesControlCharactersAndDecodesThemBack) {
    EXPECT_EQ(EncodeCaption(GetParam().text), GetParam().encoded);
    EXPECT_EQ(DecodeCaption(GetParam().encoded), GetParam().text);
}

// Literals are split after a hex escape where the next character is a hex digit, because "\x2Ab"
// would be read as one escape. The s suffix keeps the zero byte, at which a plain literal would
// end.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaptionEncodingTest,
    ::testing::Values(CaptionCase{"", ""}, CaptionCase{"plain text", "plain text"},
                      CaptionCase{"a\r\nb", "a\x7F\x2D\x7F\x2A"
                                            "b"},
                      CaptionCase{"\t", "\x7F\x29"}, CaptionCase{"\0"s, "\x7F\x20"},
                      CaptionCase{"\x1F", "\x7F\x3F"}, CaptionCase{" ", " "}, CaptionCase{"\"", "\""},
                      CaptionCase{"\xC8\xD2\xCE\xC3\x80\xFF", "\xC8\xD2\xCE\xC3\x80\xFF"}));

// 7F is left out because the encoder copies it unescaped, so a text that contains it does not come
// back the same.
TEST(CaptionEncodingTest, decodeOfEncodeGivesBackEveryTextWithoutTheEscapeByte) {
    std::string everyByte;
    for (int code = 0; code < 256; ++code)
        if (code != 0x7F)
            everyByte += static_cast<char>(code);

    const AnsiString encoded = EncodeCaption(everyByte);

    // A raw line break would cut the caption's entry in two in a file that holds one entry per
    // line.
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DecodeCaption(encoded), everyByte);
}

// The pair 7F 61 is decoded as 61 - 20 = 41 hex, so "a" comes back as "A" and the 7F is lost. The
// encoding is therefore reversible only for texts without that byte.
TEST(CaptionEncodingTest, encodeCopiesTheEscapeByteWhichTheDecoderThenReadsAsAnEscape) {
    EXPECT_EQ(EncodeCaption("\x7F"
                            "a"),
              "\x7F"
              "a");
    EXPECT_EQ(DecodeCaption("\x7F"
                            "a"),
              "A");
}

struct DecodeCase {
    std::string encoded;
    std::string text;
};

class CaptionDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The decoder subtracts 20 hex from whatever follows 7F and keeps the low byte: 00 gives E0, 10
// gives F0, FF gives DF. A 7F at the very end has nothing to decode and is dropped, so three in a
// row give a single 5F.
TEST_P(CaptionDecodeTest, decodesMalformedEscapesModulo256) {
    EXPECT_EQ(DecodeCaption(GetParam().encoded), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Malformed, CaptionDecodeTest,
                         ::testing::Values(DecodeCase{"\x7F", ""}, DecodeCase{"ab\x7F", "ab"},
                                           DecodeCase{"\x7F\x7F", "\x5F"}, DecodeCase{"\x7F\x7F\x7F", "\x5F"},
                                           DecodeCase{"\x7F\x00"s, "\xE0"}, DecodeCase{"\x7F\x10", "\xF0"},
                                           DecodeCase{"\x7F\xFF", "\xDF"}));

struct CaptionFileCase {
    const char* name;
    std::string text;
    std::string line;
};

class CaptionInFileTest : public ::testing::TestWithParam<CaptionFileCase> {};

// Captions are quoted without exception, even empty ones, and quotes inside are not doubled. This
// works because the reader takes off just the outer pair: a lone quote is stored as three and
// comes back as one.
TEST_P(CaptionInFileTest, isWrittenQuotedAndImportsAsTheSameText) {
    TIniFile file;

    WriteCaptionEntry(file, 12, GetParam().text);

    EXPECT_EQ(file.Serialize(), "[Captions]\r\n" + GetParam().line + "\r\n");
    EXPECT_EQ(Walk(file.Serialize()), std::vector<std::string>{"C12=" + GetParam().text});
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionInFileTest,
                         ::testing::Values(CaptionFileCase{"BlanksAtBothEnds", " text ", "12=\" text \""},
                                           CaptionFileCase{"LoneQuote", "\"", "12=\"\"\""},
                                           CaptionFileCase{"Empty", "", "12=\"\""},
                                           CaptionFileCase{"CrLf", "a\r\nb",
                                                           "12=\"a\x7F\x2D\x7F\x2A"
                                                           "b\""},
                                           CaptionFileCase{"QuotesInside", "\"q\"", "12=\"\"q\"\""},
                                           CaptionFileCase{"Apostrophes", "'a'", "12=\"'a'\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueInFileTest, isWrittenInTheGeneralNumberFormOfTheSeparatorInForce) {
    TIniFile file;
    {
        SeparatorScope comma(',');
        WriteValueEntry(file, 5, 5);
        WriteValueEntry(file, 256, 0.5);
    }
    {
        // The separator is taken when the entry is written, not when the file is serialized: the
        // entries above keep their comma although Serialize runs after both scopes have ended.
        SeparatorScope point('.');
        WriteValueEntry(file, 0, -1.5e-6);
    }

    EXPECT_EQ(file.Serialize(), "[Values]\r\n5=5\r\n256=0,5\r\n0=-1.5E-6\r\n");
}

class UncarriedValueTest : public ::testing::TestWithParam<double> {};

// Each of these numbers must be refused before the file is touched: the serialized text stays
// empty, without even a [Values] header.
TEST_P(UncarriedValueTest, raisesNamingThePurposeAndWritesNoEntry) {
    TIniFile file;

    try {
        WriteValueEntry(file, 17, GetParam());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Параметр 17: значение %1 не может быть записано в файл обмена")
                                   .arg(QString::fromStdString(FormatGeneral(GetParam()))));
    }

    EXPECT_EQ(file.Serialize(), "");
}

// The largest doubles round past the range of double when cut to fifteen digits.
INSTANTIATE_TEST_SUITE_P(Numbers, UncarriedValueTest,
                         ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::max(),
                                           -std::numeric_limits<double>::max()));

// Keys run on across pictures, and each finished picture takes one more key for its empty closing
// entry: 3 + 1 + 2 + 1 = 7. Written() counts the closing entries too.
TEST(PicturesInFileTest, twoPicturesOfThreeAndTwoRecordsTakeKeysOneToSeven) {
    TIniFile file;
    TPictureWriter pictures(file);

    for (const char* record : {"a1", "a2", "a3"})
        pictures.Record(1, record);
    pictures.End(1, true);
    for (const char* record : {"b1", "b2"})
        pictures.Record(2, record);
    pictures.End(2, true);

    EXPECT_EQ(file.Serialize(), "[Pictures]\r\n1=a1\r\n2=a2\r\n3=a3\r\n4=\r\n5=b1\r\n6=b2\r\n7=\r\n");
    EXPECT_EQ(pictures.Written(), 7);
    EXPECT_EQ(Walk(file.Serialize()),
              (std::vector<std::string>{"Ra1", "Ra2", "Ra3", "E", "Rb1", "Rb2", "E"}));
}

// With false the records already written stay, but no empty entry marks the picture as complete,
// so Written() stays at 1.
TEST(PicturesInFileTest, aPictureWhoseRecordsDidNotEndGetsNoClosingEntry) {
    TIniFile file;
    TPictureWriter pictures(file);

    pictures.Record(1, "a1");
    pictures.End(1, false);

    EXPECT_EQ(file.Serialize(), "[Pictures]\r\n1=a1\r\n");
    EXPECT_EQ(pictures.Written(), 1);
}

struct RecordCase {
    const char* name;
    std::string record;
    std::string line;
};

class PictureRecordInFileTest : public ::testing::TestWithParam<RecordCase> {};

// Quoting depends on the ends of the record. A blank or tab at either end would be trimmed, and a
// matching pair of marks around it would be taken off, so such records get an outer pair. A lone
// quote or a mixed pair like "a' survives unquoted.
TEST_P(PictureRecordInFileTest, isWrittenSoThatTheImportReadsItBackExactly) {
    TIniFile file;
    TPictureWriter pictures(file);

    pictures.Record(1, GetParam().record);
    pictures.End(1, true);

    EXPECT_EQ(file.Serialize(), "[Pictures]\r\n1=" + GetParam().line + "\r\n2=\r\n");
    EXPECT_EQ(Walk(file.Serialize()), (std::vector<std::string>{"R" + GetParam().record, "E"}));
}

// Only what the reader would trim or unquote is quoted; every other record stands as the driver gave it.
INSTANTIATE_TEST_SUITE_P(
    Records, PictureRecordInFileTest,
    ::testing::Values(
        RecordCase{"Plain", "a;1;b", "a;1;b"}, RecordCase{"EmptyPieces", ";;x;", ";;x;"},
        RecordCase{"LeadingBlank", " a;1", "\" a;1\""}, RecordCase{"TrailingTab", "a;1\t", "\"a;1\t\""},
        RecordCase{"BlanksOnly", "   ", "\"   \""}, RecordCase{"EnclosingQuotes", "\"a;1\"", "\"\"a;1\"\""},
        RecordCase{"EnclosingApostrophes", "'a'", "\"'a'\""}, RecordCase{"TwoQuotes", "\"\"", "\"\"\"\""},
        RecordCase{"LoneQuote", "\"", "\""}, RecordCase{"MixedMarks", "\"a'", "\"a'"},
        RecordCase{"QuoteAtEnd", "a\"", "a\""}, RecordCase{"QuotesInside", "a\"b\"c", "a\"b\"c"},
        RecordCase{"Cyrillic", "\xCA\xE0\xF1\xF1\xE0 ", "\"\xCA\xE0\xF1\xF1\xE0 \""}),
    [](const auto& info) { return std::string(info.param.name); });

struct UncarriedCase {
    const char* name;
    std::function<void(TPictureWriter&)> write;
    const char* message;
};

class UncarriedPictureTest : public ::testing::TestWithParam<UncarriedCase> {};

// Picture 1 is completed first, so the check at the end also shows that a refused picture 2 leaves
// the earlier entries 1 and 2 untouched.
TEST_P(UncarriedPictureTest, raisesNamingThePictureAndWritesNothingOfIt) {
    TIniFile file;
    TPictureWriter pictures(file);
    pictures.Record(1, "a1");
    pictures.End(1, true);

    try {
        GetParam().write(pictures);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().message));
    }

    EXPECT_EQ(file.Serialize(), "[Pictures]\r\n1=a1\r\n2=\r\n");
}

// An empty record has to be refused because an empty entry is what ends a picture. A picture
// without records is refused whichever flag End receives, and a single CR counts as a line break
// just as CR LF does.
INSTANTIATE_TEST_SUITE_P(
    Pictures, UncarriedPictureTest,
    ::testing::Values(
        UncarriedCase{"EmptyRecord", [](TPictureWriter& w) { w.Record(2, ""); },
                      "Картинка 2: пустая запись не может быть записана в файл обмена"},
        UncarriedCase{"LineBreak", [](TPictureWriter& w) { w.Record(2, "a\r\nb"); },
                      "Картинка 2: запись с переводом строки не может быть записана в файл обмена"},
        UncarriedCase{"LoneCarriageReturn", [](TPictureWriter& w) { w.Record(2, "a\rb"); },
                      "Картинка 2: запись с переводом строки не может быть записана в файл обмена"},
        UncarriedCase{"NoRecords", [](TPictureWriter& w) { w.End(2, true); },
                      "Картинка 2 без записей не может быть записана в файл обмена"},
        UncarriedCase{"NoRecordsNotClosed", [](TPictureWriter& w) { w.End(2, false); },
                      "Картинка 2 без записей не может быть записана в файл обмена"}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers come back as their fifteen-digit text, not as the exact double: 0.1 + 0.2 is slightly
// more than 0.3 but is written as 0.3, and a third keeps fifteen threes. The expected strings are
// formatted inside the same separator scope, so they follow the point or the comma as well.
TEST(ExchangeRoundTripTest, writtenEntriesWalkBackToTheSameNumbersAndTexts) {
    for (char separator : {'.', ','}) {
        SeparatorScope scope(separator);
        TIniFile file;
        WriteValueEntry(file, 1, 0.1 + 0.2);
        WriteValueEntry(file, 2, 1.0 / 3);
        WriteValueEntry(file, 3, -1e-6);
        WriteCaptionEntry(file, 4, "  \"\xCA\xE0\xF1\xF1\xE0\"\r\n\t' ");

        EXPECT_EQ(Walk(file.Serialize()),
                  (std::vector<std::string>{
                      "V1=" + FormatGeneral(0.3), "V2=" + FormatGeneral(0.333333333333333),
                      "V3=" + FormatGeneral(-1e-6), "C4=  \"\xCA\xE0\xF1\xF1\xE0\"\r\n\t' "}));
    }
}

} // namespace
