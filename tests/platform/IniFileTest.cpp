/*
 * Pins down how TIniFile reads, stores and writes INI text, first in memory and then on disk.
 * Parse and Load accept untidy input and bring it to one form, which Serialize and Save write with
 * CRLF line ends. Values are kept raw; blanks and enclosing quotes are taken off only by
 * ReadString. WriteString and Save are strict instead: they raise an exception for text that would
 * break a line or a target that can't be a file. The disk tests share a fixture with a temporary
 * folder.
 */
#include "platform/IniFile.h"
#include "platform/Exception.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Keys = std::vector<AnsiString>;

// The last write finds section "Values" and key "7" despite the letter case and replaces the value
// in place. The first spelling and the position stay, so 7=9 still comes before 3=2.
TEST(IniFileTest, writesSectionsInFirstWriteOrderAndEntriesInWriteOrderWithCrLf) {
    TIniFile ini;

    ini.WriteString("Values", "7", "1");
    ini.WriteString("ECR", "Model", "x");
    ini.WriteString("Values", "3", "2");
    ini.WriteString("values", "7", "9");

    EXPECT_EQ(ini.Serialize(), "[Values]\r\n7=9\r\n3=2\r\n[ECR]\r\nModel=x\r\n");
}

TEST(IniFileTest, emptyFileSerialisesToNothing) {
    EXPECT_EQ(TIniFile().Serialize(), "");
}

// Sections and keys ignore case, but the whole name must match: "Caption" doesn't find "Captions".
TEST(IniFileTest, namesMatchRegardlessOfLetterCase) {
    const TIniFile ini = TIniFile::Parse("[Captions]\r\nModelNumber=5\r\n");

    for (const char* section : {"Captions", "CAPTIONS", "captions", "cApTiOnS"})
        for (const char* key : {"ModelNumber", "MODELNUMBER", "modelnumber"})
            EXPECT_EQ(ini.ReadString(section, key, "none"), "5") << section << " " << key;
    EXPECT_EQ(ini.ReadString("Caption", "ModelNumber", "none"), "none");
}

// Keys are sorted neither as numbers nor as text: 10 stays ahead of 2, and B ahead of a.
TEST(IniFileTest, sectionKeysComeInFileOrder) {
    const TIniFile ini = TIniFile::Parse("[P]\r\n10=a\r\n2=b\r\n1=c\r\nB=d\r\na=e\r\n");

    EXPECT_EQ(ini.ReadSection("p"), (Keys{"10", "2", "1", "B", "a"}));
    EXPECT_EQ(ini.KeyCount("P"), 5u);
    // An absent section looks like an empty one, with no keys and no error.
    EXPECT_EQ(ini.ReadSection("Absent"), Keys{});
    EXPECT_EQ(ini.KeyCount("Absent"), 0u);
}

// The bytes after the equals sign, and what ReadString must make of them.
struct ValueCase {
    std::string raw;
    std::string read;
};

class IniValueReadTest : public ::testing::TestWithParam<ValueCase> {};

// The default is a word none of the cases expects, so a stored empty value can't be mistaken for a
// missing key.
TEST_P(IniValueReadTest, valueIsTrimmedThenLosesOnePairOfEnclosingQuotes) {
    const TIniFile ini = TIniFile::Parse("[S]\r\nk=" + GetParam().raw + "\r\n");

    EXPECT_EQ(ini.ReadString("S", "k", "default"), GetParam().read);
}

// Quotes go only as a matching pair around the whole value: three double quotes leave one, four
// leave two, and a lone or mixed quote stays. Blanks outside the quotes are trimmed, those inside
// are kept. Only the first equals sign divides the line, and backslashes, semicolons, high bytes
// and zero bytes within a value are ordinary. The s suffix keeps literals with a zero byte whole.
INSTANTIATE_TEST_SUITE_P(
    Rule5, IniValueReadTest,
    ::testing::Values(ValueCase{"plain", "plain"}, ValueCase{"  padded \t", "padded"},
                      ValueCase{"\" kept blanks \"", " kept blanks "}, ValueCase{"' single '", " single "},
                      ValueCase{"  \"a\"  ", "a"}, ValueCase{"\"\"", ""}, ValueCase{"''", ""},
                      ValueCase{"\"", "\""}, ValueCase{"'", "'"}, ValueCase{"\"\"\"", "\""},
                      ValueCase{"\"a\"b\"", "a\"b"}, ValueCase{"\"\"\"\"", "\"\""},
                      ValueCase{"\"mixed'", "\"mixed'"}, ValueCase{"\"open", "\"open"},
                      ValueCase{"close\"", "close\""}, ValueCase{"", ""}, ValueCase{"a=b=c", "a=b=c"},
                      ValueCase{"\\n;not a comment", "\\n;not a comment"},
                      ValueCase{"\xC0\xFF\x7F\x01", "\xC0\xFF\x7F\x01"}, ValueCase{"a\0b"s, "a\0b"s}));

// The default is returned as given, whether the key or the whole section is absent.
TEST(IniFileTest, missingKeyOrSectionReadsAsTheDefault) {
    const TIniFile ini = TIniFile::Parse("[S]\r\nk=v\r\n");

    EXPECT_EQ(ini.ReadString("S", "other", ""), "");
    EXPECT_EQ(ini.ReadString("T", "k", "dflt"), "dflt");
}

// Quotes are removed on reading, not on writing: the stored text keeps them, and the blanks they
// protect survive.
TEST(IniFileTest, writtenValueIsStoredAsGivenAndReadThroughTheSameRules) {
    TIniFile ini;

    ini.WriteString("S", "k", "\" x \"");

    EXPECT_EQ(ini.Serialize(), "[S]\r\nk=\" x \"\r\n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), " x ");
}

// Keys and values run in parallel, one value for each key. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct LayoutCase {
    const char* name;
    std::string bytes;
    Keys keys;
    std::vector<std::string> values;
};

class IniLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(IniLayoutTest, readsSectionSAsAUserWouldExpect) {
    const TIniFile ini = TIniFile::Parse(GetParam().bytes);

    // Stops the test on a mismatch, since the loop below uses the expected keys to index the
    // values.
    ASSERT_EQ(ini.ReadSection("S"), GetParam().keys);
    for (std::size_t i = 0; i < GetParam().keys.size(); ++i)
        EXPECT_EQ(ini.ReadString("S", GetParam().keys[i], "?"), GetParam().values[i]) << GetParam().keys[i];
}

// CR, LF, CRLF and runs of them all end a line, and no stray CR is left in a value. An unclosed
// header is not a header, so section S goes on after "[T". On reading, the first of repeated keys
// wins, unlike a later WriteString, which replaces. A leading byte order mark marks the text as
// UTF-8, which is converted to code page 1251: the euro sign becomes 0x88, and the check mark,
// which 1251 lacks, a question mark. The same three bytes elsewhere are plain text.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniLayoutTest,
    ::testing::Values(
        LayoutCase{"CrLf", "[S]\r\na=1\r\nb=2\r\n", {"a", "b"}, {"1", "2"}},
        LayoutCase{"LfOnly", "[S]\na=1\nb=2\n", {"a", "b"}, {"1", "2"}},
        LayoutCase{"NoFinalLineBreak", "[S]\r\na=1\r\nb=2", {"a", "b"}, {"1", "2"}},
        LayoutCase{"FinalCrWithoutLf", "[S]\r\na=1\r", {"a"}, {"1"}},
        LayoutCase{
            "BlankAndCommentLines", "\r\n[S]\r\n\r\n; a=comment\r\n  ;b=too\r\na=1\r\n   \r\n", {"a"}, {"1"}},
        LayoutCase{
            "BlanksAroundNamesAndHeader", "  [ S ]  \r\n  a  =1\r\n\tb\t= 2\r\n", {"a", "b"}, {"1", "2"}},
        LayoutCase{"LineWithoutEqualsIsNoKey", "[S]\r\nlonely\r\na=1\r\n", {"a"}, {"1"}},
        LayoutCase{"EmptyKey", "[S]\r\n=v\r\n", {""}, {"v"}},
        LayoutCase{"HeaderWithoutClosingBracketIsNoHeader", "[S]\r\n[T\r\na=1\r\n", {"a"}, {"1"}},
        LayoutCase{"HeaderWithoutClosingBracketButEqualsIsAKey", "[S]\r\n[T=2\r\n", {"[T"}, {"2"}},
        LayoutCase{"TextAfterClosingBracketIgnored", "[S] trailing\r\na=1\r\n", {"a"}, {"1"}},
        LayoutCase{"ByteOrderMarkDropped", "\xEF\xBB\xBF[S]\r\na=1\r\n", {"a"}, {"1"}},
        LayoutCase{
            "ByteOrderMarkMakesTheTextUtf8",
            "\xEF\xBB\xBF[S]\r\n\xD0\x9F=\"\xD0\x9F\xD1\x80\xD0\xB8\"\r\nb=\xE2\x82\xAC \xE2\x9C\x93\r\n",
            {"\xCF", "b"},
            {"\xCF\xF0\xE8", "\x88 ?"}},
        LayoutCase{"ByteOrderMarkWithBadUtf8", "\xEF\xBB\xBF[S]\ra=\xFF\xD0\r", {"a"}, {"??"}},
        LayoutCase{"ByteOrderMarkNotAtTheStartIsText", "[S]\r\na=\xEF\xBB\xBF\r\n", {"a"}, {"\xEF\xBB\xBF"}},
        LayoutCase{"NulBytesAreOrdinaryBytes", "[S]\r\na\0b=\0\r\n\0=\r\n"s, {"a\0b"s, "\0"s}, {"\0"s, ""}},
        LayoutCase{"CrOnly", "[S]\ra=1\rb=2\r", {"a", "b"}, {"1", "2"}},
        LayoutCase{"CrOnlyWithoutFinalBreak", "\r[S]\ra=1\rb= 2 ", {"a", "b"}, {"1", "2"}},
        LayoutCase{"CrCrLfLeavesNoCrInTheValue", "[S]\r\r\na=1\r\r\nb=\"q\" \r\r\n", {"a", "b"}, {"1", "q"}},
        LayoutCase{"LfCrAndLongRunsOfBreaks", "[S]\n\ra=1\n\r\r\n\n\rb=2", {"a", "b"}, {"1", "2"}},
        LayoutCase{"MixedBreaksAndStrayLines",
                   "[S]\r\na=1\rstray\nb=2\r\r\n; c=3\r[T]\rc=4\n[S]\rd=5",
                   {"a", "b", "d"},
                   {"1", "2", "5"}},
        LayoutCase{"RepeatedKeyFirstWins", "[S]\r\na=1\r\nb=2\r\nA=3\r\n", {"a", "b"}, {"1", "2"}},
        LayoutCase{"RepeatedSectionMergesIntoFirst",
                   "[S]\r\na=1\r\n[T]\r\nx=0\r\n[s]\r\nb=2\r\na=3\r\n",
                   {"a", "b"},
                   {"1", "2"}},
        LayoutCase{"EmptySection", "[S]\r\n[T]\r\na=1\r\n", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Such entries live in a section with an empty name, which is written without a header. It has to
// stay first, or its entries would fall under another section when read back.
TEST(IniFileTest, entriesBeforeTheFirstHeaderStayFirstAndHeaderless) {
    const TIniFile ini = TIniFile::Parse("loose=1\r\n[S]\r\na=2\r\n");

    EXPECT_EQ(ini.ReadString("", "loose", ""), "1");
    EXPECT_EQ(ini.Serialize(), "loose=1\r\n[S]\r\na=2\r\n");
}

// The second [S] adds b to the first one, while its a=3 is dropped because a is already set.
// Comments are not kept, and LF becomes CRLF.
TEST(IniFileTest, mergedDuplicatesAreWrittenBackOnce) {
    const TIniFile ini = TIniFile::Parse("[S]\na=1\n;note\n[T]\nx=0\n[S]\nb=2\na=3\n");

    EXPECT_EQ(ini.Serialize(), "[S]\r\na=1\r\nb=2\r\n[T]\r\nx=0\r\n");
}

// The outer blanks survive writing and parsing and are trimmed only by ReadString. The quotes stay
// even then, because the value doesn't end with one.
TEST(IniFileTest, parseOfSerialiseKeepsRawValuesByteExact) {
    TIniFile ini;
    ini.WriteString("Pictures", "1", "  \"raw\" \xFF\x80 ");
    ini.WriteString("Pictures", "2", "");

    const TIniFile back = TIniFile::Parse(ini.Serialize());

    EXPECT_EQ(back.Serialize(), ini.Serialize());
    EXPECT_EQ(back.ReadString("Pictures", "1", ""), "\"raw\" \xFF\x80");
}

// 1 << 20 is 1,048,576 characters on one line without a final break, so a fixed line buffer would
// show up here.
TEST(IniFileTest, megabyteLineReadsWhole) {
    const std::string value(1 << 20, 'x');

    const TIniFile ini = TIniFile::Parse("[S]\r\nk=" + value);

    EXPECT_EQ(ini.ReadString("S", "k", ""), value);
}

// The bytes come from a formula, so a failure can be repeated. Parsing may drop lines, so the
// input itself isn't compared: what counts is that text once serialised no longer changes when
// parsed and serialised again.
TEST(IniFileTest, arbitraryBytesNeverFailToParse) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 131 + i / 7) & 0xFF);

    const TIniFile ini = TIniFile::Parse(bytes);

    EXPECT_EQ(TIniFile::Parse(ini.Serialize()).Serialize(), ini.Serialize());
}

// Each case has one part that can't be written on its line without changing how the line is read.
struct BadWriteCase {
    std::string section;
    std::string key;
    std::string value;
};

class IniBadWriteTest : public ::testing::TestWithParam<BadWriteCase> {};

// A break in a value would start a new line, key "k=1" with value "v" would read back as key "k"
// with "1=v", and a bracket would end the section name early. The check comes before any change:
// not even an empty section is left behind.
TEST_P(IniBadWriteTest, textThatWouldBreakTheLineIsRefusedAndNothingIsWritten) {
    TIniFile ini;

    EXPECT_THROW(ini.WriteString(GetParam().section, GetParam().key, GetParam().value), Exception);
    EXPECT_EQ(ini.Serialize(), "");
}

INSTANTIATE_TEST_SUITE_P(Refused, IniBadWriteTest,
                         ::testing::Values(BadWriteCase{"S", "k", "a\r\nb"}, BadWriteCase{"S", "k", "a\nb"},
                                           BadWriteCase{"S", "k", "a\rb"}, BadWriteCase{"S", "k=1", "v"},
                                           BadWriteCase{"S", "k\n", "v"}, BadWriteCase{"S]", "k", "v"},
                                           BadWriteCase{"S\r\n", "k", "v"}));

// Each test gets its own temporary folder, which is removed together with the fixture.
class IniFileOnDiskTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};

// A file that doesn't exist is no error and gives the same result as an empty one.
TEST_F(IniFileOnDiskTest, missingFileLoadsWithoutSections) {
    const TIniFile ini = TIniFile::Load(PathOf("absent.xch"));

    EXPECT_EQ(ini.Serialize(), "");
}

// The bytes are compared directly, so any conversion of the high bytes or line ends on the way to
// disk would be noticed.
TEST_F(IniFileOnDiskTest, savedFileHoldsExactlyTheSerialisedBytesAndLoadsBack) {
    TIniFile ini;
    ini.WriteString("Captions", "1", "\"\xC0\xE1\"");

    ini.Save(PathOf("out.xch"));

    EXPECT_EQ(ReadBytes(PathOf("out.xch")), QByteArray("[Captions]\r\n1=\"\xC0\xE1\"\r\n"));
    EXPECT_EQ(TIniFile::Load(PathOf("out.xch")).ReadString("captions", "1", ""), "\xC0\xE1");
}

// The old file is far longer than the new text, so overwriting without cutting it off would leave
// a tail of "o".
TEST_F(IniFileOnDiskTest, saveReplacesTheWholeOldFile) {
    WriteBytes(PathOf("out.xch"), QByteArray(10000, 'o'));
    TIniFile ini;
    ini.WriteString("S", "k", "v");

    ini.Save(PathOf("out.xch"));

    EXPECT_EQ(ReadBytes(PathOf("out.xch")), QByteArray("[S]\r\nk=v\r\n"));
}

// Unlike a missing file, a path that exists but can't be read as a file is an error. The message
// shows the path with the platform's own separators.
TEST_F(IniFileOnDiskTest, folderCannotBeLoadedAndTheErrorNamesIt) {
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.xch"));

    try {
        TIniFile::Load(PathOf("folder.xch"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(PathOf("folder.xch")))) << e.what();
    }
}

// Save doesn't create missing folders, so nothing exists at the path afterwards.
TEST_F(IniFileOnDiskTest, saveIntoAMissingFolderFailsAndTheErrorNamesTheFile) {
    TIniFile ini;
    ini.WriteString("S", "k", "v");
    const QString path = PathOf("no/such/folder/out.xch");

    try {
        ini.Save(path);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Writing a new file over the link's own name would cut it off from its target, so the links must
// be followed to the end first.
TEST_F(IniFileOnDiskTest, saveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    WriteBytes(PathOf("target.xch"), "old");
    ASSERT_TRUE(QFile::link(PathOf("target.xch"), PathOf("middle.xch")));
    // This link is relative and must be resolved from its own folder, not the current directory.
    // Together they form a chain: link.xch to middle.xch to target.xch.
    ASSERT_TRUE(QFile::link(QStringLiteral("middle.xch"), PathOf("link.xch")));
    // The target doesn't exist yet; saving through this link has to create it.
    ASSERT_TRUE(QFile::link(PathOf("absent.xch"), PathOf("dangling.xch")));
    TIniFile ini;
    ini.WriteString("S", "k", "v");

    ini.Save(PathOf("link.xch"));
    ini.Save(PathOf("dangling.xch"));

    EXPECT_TRUE(QFileInfo(PathOf("link.xch")).isSymLink());
    EXPECT_TRUE(QFileInfo(PathOf("middle.xch")).isSymLink());
    EXPECT_TRUE(QFileInfo(PathOf("dangling.xch")).isSymLink());
    EXPECT_EQ(ReadBytes(PathOf("target.xch")), QByteArray("[S]\r\nk=v\r\n"));
    EXPECT_EQ(ReadBytes(PathOf("absent.xch")), QByteArray("[S]\r\nk=v\r\n"));
}

// The reason is a part of the error text that tells a folder from other things that aren't regular
// files.
struct NotAFileCase {
    const char* name;
    const char* made; // "folder", "fifo", or "link" to a fifo
    const char* reason;
};

class IniSaveNotAFileTest : public IniFileOnDiskTest, public ::testing::WithParamInterface<NotAFileCase> {};

// A named pipe stands for a device node: neither is a regular file, and any user can make one.
TEST_P(IniSaveNotAFileTest, targetThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    const QString target = PathOf("target.xch");
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string made = GetParam().made;
    if (made == "folder") {
        ASSERT_TRUE(QDir(FDir.path()).mkdir("target.xch"));
    } else {
        // Opening a pipe for writing normally waits for a reader, so a save that tried it could
        // hang instead of failing.
        ASSERT_EQ(mkfifo(QFile::encodeName(PathOf("pipe")).constData(), 0600), 0);
        // Renaming leaves the pipe itself as the only entry, while linking leaves two: the pipe
        // and the link to it.
        ASSERT_TRUE(made == "fifo" ? QFile::rename(PathOf("pipe"), target)
                                   : QFile::link(PathOf("pipe"), target));
    }
    TIniFile ini;
    ini.WriteString("S", "k", "v");

    try {
        ini.Save(target);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(target))) << e.what();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().reason))) << e.what();
    }

    const QFileInfo info(target);
    // isFile follows links, so it is false for the link to the pipe as well.
    EXPECT_FALSE(info.isFile());
    EXPECT_EQ(info.isDir(), made == "folder");
    EXPECT_EQ(info.isSymLink(), made == "link");
    // QDir::System is needed for pipes to be listed.
    const QStringList left =
        QDir(FDir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // A temporary file left over from the refused save would raise this count.
    EXPECT_EQ(left.size(), made == "link" ? 2 : 1) << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, IniSaveNotAFileTest,
                         ::testing::Values(NotAFileCase{"Folder", "folder", "это папка"},
                                           NotAFileCase{"NamedPipe", "fifo", "это не обычный файл"},
                                           NotAFileCase{"LinkToNamedPipe", "link", "это не обычный файл"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Load treats the mark as Parse does: the UTF-8 letters come back as three bytes of code page
// 1251.
TEST_F(IniFileOnDiskTest, windowsFileWithByteOrderMarkLoadsAsAnsi) {
    WriteBytes(PathOf("utf8.xch"), "\xEF\xBB\xBF[Captions]\r\n1=\"\xD0\x9F\xD1\x80\xD0\xB8\"\r\n");

    EXPECT_EQ(TIniFile::Load(PathOf("utf8.xch")).ReadString("Captions", "1", ""), "\xCF\xF0\xE8");
}

} // namespace
