/*
 * Checks how the text of an exchange file becomes an ordered run of entries, and which texts are
 * refused. Walk yields one string per entry: V and C carry a key with its value or caption, R
 * carries a picture record, and E stands for the empty picture entry that closes a picture. Values
 * come first, then captions, then pictures, with file order kept inside a section. A value or key
 * that does not convert raises EConvertError by the time TImportEntries is built, so nothing is
 * handed on from such a file. Numbers follow the process's decimal separator, so the tests with
 * fractions fix it to a point.
 */
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "tests/support/SeparatorScope.h"
#include "tests/wizard/RecordedImportEntries.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

// Keys are not sorted: 300 stays ahead of 0 and 7. In caption 2 the byte pair 7F 29 stands for a
// tab (0x29 - 0x20 = 0x09), and the quotes keep its leading blank.
TEST(ImportEntriesTest, handsValuesThenCaptionsThenPicturesWhateverTheSectionOrder) {
    SeparatorScope point('.');
    const std::string file = "[Pictures]\r\n1=p\r\n2=\r\n"
                             "[Other]\r\n1=ignored\r\n"
                             "[Captions]\r\n300=\"x\"\r\n2=\" y\x7F\x29\"\r\n"
                             "[ECR]\r\nModelNumber=9\r\n"
                             "[Values]\r\n300=1.5\r\n0=-2\r\n7=1E20\r\n";

    EXPECT_EQ(Walk(file), (Entries{"V300=1.5", "V0=-2", "V7=1E20", "C300=x", "C2= y\t", "Rp", "E"}));
}

TEST(ImportEntriesTest, missingSectionsHandNothingOn) {
    EXPECT_EQ(Walk(""), Entries{});
    EXPECT_EQ(Walk("[ECR]\r\nModelNumber=1\r\n"), Entries{});
    EXPECT_EQ(TImportEntries(TIniFile::Parse("[ECR]\r\nModelNumber=1\r\n")).Count(), 0u);
}

// Two values, one caption and three picture keys make 6. Empty entries count as well, while the
// keys in [ECR] and [More] do not.
TEST(ImportEntriesTest, countsTheKeysOfTheThreeSections) {
    const TIniFile file = TIniFile::Parse("[ECR]\r\na=1\r\n[Values]\r\n1=1\r\n2=2\r\n[Captions]\r\n1=\"\"\r\n"
                                          "[Pictures]\r\n1=r\r\n2=\r\n3=\r\n[More]\r\nz=1\r\n");

    EXPECT_EQ(TImportEntries(file).Count(), 6u);
}

TEST(ImportEntriesTest, pictureKeysAreNotInterpretedOnlyTheirOrderCounts) {
    EXPECT_EQ(Walk("[Pictures]\r\nzz=first\r\n9=\r\n-1=second\r\n"), (Entries{"Rfirst", "E", "Rsecond"}));
}

struct OddFileCase {
    const char* name;
    std::string file;
    Entries entries;
};

class ImportEntriesOddFileTest : public ::testing::TestWithParam<OddFileCase> {};

// Files made on Windows, on old Macs or by hand read as the Windows profile functions read them.
TEST_P(ImportEntriesOddFileTest, handsOnWhatTheWindowsProfileFunctionsRead) {
    SeparatorScope point('.');

    EXPECT_EQ(Walk(GetParam().file), GetParam().entries);
}

// An empty picture entry yields E, so a stray line taken for an empty entry would cut the picture
// between Ra and Rb in two. Unquoted text loses its trailing blank (4=c), quoted text keeps it
// (3="a "). UTF-8 text is converted to the ANSI code page, where D0 9F becomes CF and the check
// mark, which has no place there, becomes a question mark. In the mixed file the second [Values]
// block adds to the first, so V2 still precedes the picture.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportEntriesOddFileTest,
    ::testing::Values(
        OddFileCase{"CrOnly",
                    "[Values]\r1=2\r2=0.5\r[Captions]\r3=\"a \"\r[Pictures]\r1=r\r2=\r",
                    {"V1=2", "V2=0.5", "C3=a ", "Rr", "E"}},
        OddFileCase{
            "CrCrLf",
            "[Values]\r\r\n1=2\r\r\n[Captions]\r\r\n3=\"b\"\r\r\n4=c \r\r\n[Pictures]\r\r\n1=r \r\r\n",
            {"V1=2", "C3=b", "C4=c", "Rr"}},
        OddFileCase{"StrayLineInValuesIsNoEntry", "[Values]\r\n1=2\r\nstray\r\n3=4\r\n", {"V1=2", "V3=4"}},
        OddFileCase{"StrayLineInCaptionsKeepsTheCaption", "[Captions]\r\n5=\"x\"\r\n5\r\n6\r\n", {"C5=x"}},
        OddFileCase{"StrayLineInPicturesDoesNotSplitThePicture",
                    "[Pictures]\r\n1=a\r\nstray\r\n2=b\r\n3=\r\n",
                    {"Ra", "Rb", "E"}},
        OddFileCase{"ByteOrderMarkAndUtf8",
                    "\xEF\xBB\xBF[Captions]\r\n1=\"\xD0\x9F\xD1\x80\xD0\xB8\"\r\n2=\"\xE2\x9C\x93\"\r\n",
                    {"C1=\xCF\xF0\xE8", "C2=?"}},
        OddFileCase{"MixedBreaksStrayLinesAndByteOrderMark",
                    "\xEF\xBB\xBF[Values]\r1=1\nstray\r\n[Pictures]\r\r\n1=\xD0\x9F\r\n\r2=\n[Values]\r2=2",
                    {"V1=1", "V2=2", "R\xCF", "E"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadEntryCase {
    const char* name;
    std::string file;
    std::vector<std::string> messageParts;
};

class ImportEntriesBadEntryTest : public ::testing::TestWithParam<BadEntryCase> {};

// Parsing and construction alone must raise; no entry is ever walked here.
TEST_P(ImportEntriesBadEntryTest, refusesTheWholeFileNamingTheFirstBadEntry) {
    SeparatorScope point('.');

    try {
        const TImportEntries entries(TIniFile::Parse(GetParam().file));
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        for (const std::string& part : GetParam().messageParts)
            EXPECT_TRUE(e.Message().contains(QString::fromStdString(part))) << e.what() << " lacks " << part;
    }
}

// Where a file holds several bad entries, the expected parts belong to the first one in checking
// order, which is not always file order: the last case has its bad caption key first, yet the
// message names the value.
INSTANTIATE_TEST_SUITE_P(
    Entries, ImportEntriesBadEntryTest,
    ::testing::Values(
        BadEntryCase{"ValueIsAWord",
                     "[Values]\r\n1=2\r\n2=word\r\n3=x\r\n[Captions]\r\n1=\"c\"\r\n",
                     {"Values", "\"2\"", "word"}},
        BadEntryCase{"CommaValueUnderPoint", "[Values]\r\n1=0.5\r\n2=0,5\r\n", {"Values", "2", "0,5"}},
        BadEntryCase{"EmptyValue", "[Values]\r\n1=\r\n", {"Values", "1"}},
        BadEntryCase{"ValueKeyNotDecimal", "[Values]\r\n1=1\r\nx1=2\r\n", {"Values", "x1"}},
        BadEntryCase{"ValueKeyHex", "[Values]\r\n$10=1\r\n", {"Values", "$10"}},
        BadEntryCase{"ValueKeyOutOfRange", "[Values]\r\n99999999999=1\r\n", {"Values", "99999999999"}},
        BadEntryCase{"CaptionKeyNotDecimalAfterGoodValues",
                     "[Captions]\r\n2=\"a\"\r\n2.5=\"b\"\r\nx=\"c\"\r\n[Values]\r\n1=1\r\n",
                     {"Captions", "2.5"}},
        BadEntryCase{"ValuesAreCheckedBeforeCaptions",
                     "[Captions]\r\nbad=\"b\"\r\n[Values]\r\n1=word\r\n",
                     {"Values", "\"1\"", "word"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
