/*
 * Converts text between UTF-16 and the single-byte ANSI code page and compares the exact bytes.
 * The cases in this process expect code page 1251. Since the page is fixed for the life of a
 * process, another one is tested by starting this same executable again with ANSI_CODEPAGE set and
 * judging it by its exit code. The last test is the one such a child runs, and it is disabled so
 * that an ordinary run passes it by.
 */
#include "platform/AnsiString.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(AnsiString, cyrillicRoundTripsThroughCodePage1251) {
    const QString text = QString::fromUtf8("Клише №1 «ИТОГО» ёЁ");

    const AnsiString bytes = QStringToAnsi(text);

    EXPECT_EQ(AnsiCodePage(), 1251);
    // The digit 1 is written as \x31 because a hex escape swallows every hex digit after it:
    // "\xB91" would be read as one escape.
    EXPECT_EQ(bytes, AnsiString("\xCA\xEB\xE8\xF8\xE5 \xB9\x31 \xAB\xC8\xD2\xCE\xC3\xCE\xBB \xB8\xA8"));
    EXPECT_EQ(AnsiToQString(bytes), text);
}

TEST(AnsiString, charactersTheCodePageLacksBecomeQuestionMarks) {
    // The euro sign exists in 1251 as 0x88. The Chinese character doesn't and gives one question
    // mark; the emoji gives only one as well, although it takes two UTF-16 units.
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("a€中😀b")), AnsiString("a\x88??b"));
}

TEST(AnsiString, twoPassConversionKeepsEmbeddedZeroCharacters) {
    // The length is given because a literal alone would end at the zero, leaving two characters of
    // six.
    const std::u16string wide(u"Да\0нет", 6);

    // With no buffer and size 0 the call only reports the bytes needed; the second call fills a
    // buffer of that size.
    const int length = WideCharToAnsi(wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    AnsiString bytes(static_cast<size_t>(length), '\0');
    const int written = WideCharToAnsi(wide.data(), static_cast<int>(wide.size()), bytes.data(), length);

    EXPECT_EQ(length, 6);
    EXPECT_EQ(written, 6);
    EXPECT_EQ(bytes, AnsiString("\xC4\xE0\0\xED\xE5\xF2", 6));
    EXPECT_EQ(AnsiToWide(bytes), wide);
}

TEST(AnsiString, theEnvironmentChoosesAnotherCodePage) {
    // The code page is chosen once per process, so each case runs in a child.
    const auto run = [](const QString& codePage) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ANSI_CODEPAGE", codePage);
        child.setProcessEnvironment(env);
        // The filter picks only the child suite, and the second flag is needed because its test is
        // disabled.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=AnsiStringChild.*", "--gtest_also_run_disabled_tests"});
        child.waitForFinished(30000);
        return child.exitCode();
    };

    EXPECT_EQ(run("1252"), 0);
    // 99999 names no code page, so the child must not end with success.
    EXPECT_NE(run("99999"), 0);
}

// Run by the test above in a child process with ANSI_CODEPAGE set.
TEST(AnsiStringChild, DISABLED_convertsWithTheNamedCodePage) {
    // Compared with the variable itself, so the test is not tied to one page. A mismatch stops
    // here, before any conversion.
    ASSERT_EQ(AnsiCodePage(), qEnvironmentVariableIntValue("ANSI_CODEPAGE"));
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("é")), AnsiString("\xE9"));
}

} // namespace
