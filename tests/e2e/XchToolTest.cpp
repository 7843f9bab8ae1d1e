// The xch tool as a user runs it: show, export, import and diff on files and register state files.

#include "emulator/SimulatedRegister.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

class XchToolTest : public ::testing::Test {
protected:
    // Runs the tool to its end and collects both streams. It uses EXPECT because GoogleTest's
    // ASSERT macros cannot be used in a function that returns a value; after a timeout the test is
    // marked failed but goes on.
    TRun Xch(const QStringList& arguments) const {
        QProcess process;
        process.start(QStringLiteral(VIRDA_XCH), arguments);
        const bool finished = process.waitForFinished(30000);
        EXPECT_TRUE(finished) << "xch did not finish";
        if (!finished)
            process.kill();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString Path(const char* name) const { return Folder.filePath(QString::fromLatin1(name)); }
    // The file is opened without text mode, so the line ends under test reach the disk byte for
    // byte. A failed ASSERT leaves only this helper, not the calling test.
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file reads as empty, just like a file with no content. Tests that care about the
    // difference ask QFile::exists.
    QByteArray Read(const char* name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // GoogleTest builds a new fixture for each test, so state files never carry over from one test
    // to another.
    QTemporaryDir Folder;
};

TEST_F(XchToolTest, showPrintsTheEntriesInImportOrderWithEscapes) {
    // The sections stand in the reverse of the expected output: values print first, then captions,
    // then pictures, while the values keep their file order 5, 2, 3. In the caption, byte 7F
    // escapes the next one, which stands for itself less 20 hex: 2D gives 0D, shown as \r, and 9F
    // gives 7F. The quotes are dropped but the space inside them stays, hence two spaces after 70.
    // The backslash in the first picture is doubled on output, and the empty picture prints a bare
    // P.
    Write("a.xch", "[Pictures]\r\n1=r\\1\r\n2=\r\n[Captions]\r\n70=\" "
                   "\xCA\xE0\xF1\xF1\xE0\x7F\x2D\x7F\x2A\x7F\x29\x7F\x3F\x7F\x9F\"\r\n"
                   "[Values]\r\n5=12\r\n2=0.5\r\n3=-1.5E-6\r\n");

    const TRun run = Xch({"show", "--decimal-separator", ".", Path("a.xch")});

    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out,
              QStringLiteral("V 5 12\nV 2 0.5\nV 3 -1.5e-06\nC 70  Касса\\r\\n\\t\\x1F\\x7F\nP r\\\\1\nP\n"));
}

TEST_F(XchToolTest, showRefusesAFileThatDoesNotConvertAndPrintsNoEntry) {
    struct Case {
        QByteArray Content;
        QStringList Arguments;
        QString Out;
        // Parts the error message must contain, so that the user can find the bad line: the
        // section, the key and, for a bad value, its text.
        QStringList Named;
    };
    // Each bad entry is one of a kind: a comma where a dot was asked for, a key that is no number,
    // and a key with a trailing letter. In the first two a good 5=1 comes before it, so the empty
    // output shows that nothing is printed until the whole file has converted.
    const Case cases[] = {
        {"[Values]\r\n5=1\r\n6=0,5\r\n7=2\r\n", {"--decimal-separator", "."}, "", {"Values", "6", "0,5"}},
        {"[Values]\r\n5=1\r\nx=2\r\n", {}, "", {"Values", "x"}},
        {"[Captions]\r\n7a=\"t\"\r\n", {}, "", {"Captions", "7a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content.toStdString());
        Write("bad.xch", c.Content);

        const TRun run = Xch(QStringList{"show"} + c.Arguments + QStringList{Path("bad.xch")});

        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, c.Out);
        for (const QString& part : c.Named)
            EXPECT_TRUE(run.Err.contains(part)) << run.Err.toStdString();
    }
}

TEST_F(XchToolTest, theDecimalSeparatorOptionReadsCommaFiles) {
    Write("comma.xch", "[Values]\r\n6=0,5\r\n");

    const TRun run = Xch({"show", "--decimal-separator", ",", Path("comma.xch")});

    EXPECT_EQ(run.ExitCode, 0);
    // The option affects reading only: 0,5 goes in and 0.5 comes out.
    EXPECT_EQ(run.Out, QStringLiteral("V 6 0.5\n"));
}

TEST_F(XchToolTest, exportFromOneModelImportIntoAnotherAndExportAgain) {
    // No state file exists yet, so the export works on a new register. The import then creates
    // 101.json, and the last export needs no --model because the state file carries it.
    const TRun exported = Xch({"export", "--state", Path("102.json"), Path("first.xch")});
    const TRun imported = Xch({"import", "--state", Path("101.json"), "--model", "101", Path("first.xch")});
    const TRun again = Xch({"export", "--state", Path("101.json"), Path("second.xch")});

    EXPECT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    EXPECT_TRUE(exported.Out.startsWith(QStringLiteral("exported "))) << exported.Out.toStdString();
    // An export only reads, so it must not create the state file it was pointed at.
    EXPECT_FALSE(QFile::exists(Path("102.json")));
    EXPECT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();
    EXPECT_TRUE(imported.Out.startsWith(QStringLiteral("imported "))) << imported.Out.toStdString();
    EXPECT_EQ(SimulatedRegister::LoadState(Path("101.json"))->Model(), 101);
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    const TIniFile second = TIniFile::Parse(Read("second.xch").toStdString());
    // The model number must be that of the register exported last, while picture 1 must have
    // travelled unchanged through the import.
    EXPECT_EQ(second.ReadString("ECR", "ModelNumber", {}), "101");
    EXPECT_EQ(TIniFile::Parse(Read("first.xch").toStdString()).ReadString("Pictures", "1", {}),
              second.ReadString("Pictures", "1", {}));
    const TRun shown = Xch({"show", Path("second.xch")});
    EXPECT_EQ(shown.ExitCode, 0);
    // A picture that is empty still gets its own line, so the ones after it keep their places.
    EXPECT_TRUE(shown.Out.contains(QStringLiteral("\nP\n")));
}

TEST_F(XchToolTest, importIntoARegisterWithoutPicturesSkipsThemAndReportsIt) {
    // One value and two pictures: the expected report counts 1 imported and 2 skipped, so the
    // empty picture counts as skipped too. Skipping is no failure, and the exit code stays 0.
    Write("p.xch", "[Values]\r\n5=3\r\n[Pictures]\r\n1=a\r\n2=\r\n");

    const TRun run = Xch({"import", "--state", Path("104.json"), "--model", "104", Path("p.xch")});

    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.trimmed(), QStringLiteral("imported 1 entries from %1, 2 skipped").arg(Path("p.xch")));
    EXPECT_EQ(SimulatedRegister::LoadState(Path("104.json"))->StoredValue(5), 3);
}

struct OddFileCase {
    const char* Name;
    QByteArray Content;
    QString Shown;
};

// Adds the parameter through WithParamInterface because XchToolTest already derives from Test;
// TestWithParam would bring in a second Test base.
class XchOddFileTest : public XchToolTest, public ::testing::WithParamInterface<OddFileCase> {};

// Files made on Windows, on old Macs or by hand show what the Windows profile functions read.
TEST_P(XchOddFileTest, showPrintsWhatTheWindowsProfileFunctionsRead) {
    Write("odd.xch", GetParam().Content);

    const TRun run = Xch({"show", "--decimal-separator", ".", Path("odd.xch")});

    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, GetParam().Shown);
}

// What the less obvious cases pin down: quotes keep a trailing space ("a " stays) while an
// unquoted one is trimmed (b). A line without an equals sign yields no entry, even when it looks
// like a key, such as 70. After a UTF-8 byte order mark Cyrillic survives, but the check mark
// turns into a question mark. In Mixed, a second [Values] section adds to the first, so 6=2 prints
// straight after 5=1, and the last line needs no line end.
INSTANTIATE_TEST_SUITE_P(
    Files, XchOddFileTest,
    ::testing::Values(
        OddFileCase{"CrOnly", "[Values]\r5=1\r[Captions]\r70=\"a \"\r[Pictures]\r1=r\r2=\r",
                    QStringLiteral("V 5 1\nC 70 a \nP r\nP\n")},
        OddFileCase{"CrCrLf", "[Values]\r\r\n5=1\r\r\n[Captions]\r\r\n70=b \r\r\n",
                    QStringLiteral("V 5 1\nC 70 b\n")},
        OddFileCase{
            "LinesWithoutEquals",
            "[Values]\r\n5=1\r\nstray\r\n[Captions]\r\n70\r\n71=\"c\"\r\n[Pictures]\r\n1=a\r\nx\r\n2=\r\n",
            QStringLiteral("V 5 1\nC 71 c\nP a\nP\n")},
        OddFileCase{"ByteOrderMarkAndUtf8",
                    "\xEF\xBB\xBF[Captions]\r\n70=\"\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x9C\x93\"\r\n",
                    QStringLiteral("C 70 При ?\n")},
        OddFileCase{"Mixed",
                    "\xEF\xBB\xBF[Values]\r5=1\nstray\r\n[Pictures]\r\r\n1=\xD0\x96\r\n\r2=\n[Values]\r6=2",
                    QStringLiteral("V 5 1\nV 6 2\nP Ж\nP\n")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(XchToolTest, aFileThatIsMissingOrAFolderFailsAndLeavesTheStateFileAsItWas) {
    // A folder with the file's name exists but cannot be read as a file, which is a different
    // failure from a missing one.
    QDir(Folder.path()).mkdir(QStringLiteral("folder.xch"));
    Write("kept.json", "");
    ASSERT_EQ(Xch({"import", "--state", Path("kept.json"), Path("folder.xch")}).ExitCode, 1);
    // Replaces the empty file with a real saved state; its bytes are the baseline for the
    // comparison at the end.
    SimulatedRegister::Create()->SaveState(Path("kept.json"));
    const QByteArray kept = Read("kept.json");
    for (const char* name : {"missing.xch", "folder.xch"}) {
        // Each bad file is tried against a state file that exists and one that does not: the first
        // must keep its bytes and the second must not appear.
        for (const char* state : {"kept.json", "new.json"}) {
            SCOPED_TRACE(std::string(name) + " into " + state);

            const TRun imported = Xch({"import", "--state", Path(state), Path(name)});
            const TRun diffed = Xch({"diff", "--state", Path(state), Path(name)});

            EXPECT_EQ(imported.ExitCode, 1);
            EXPECT_TRUE(imported.Err.contains(QString::fromLatin1(name))) << imported.Err.toStdString();
            // For diff, 1 already means that differences were found, so a failure needs its own
            // code, 2.
            EXPECT_EQ(diffed.ExitCode, 2);
            EXPECT_TRUE(diffed.Err.contains(QString::fromLatin1(name))) << diffed.Err.toStdString();
        }
        const TRun shown = Xch({"show", Path(name)});
        EXPECT_EQ(shown.ExitCode, 1);
        EXPECT_TRUE(shown.Err.contains(QString::fromLatin1(name))) << shown.Err.toStdString();
        EXPECT_TRUE(shown.Out.isEmpty());
    }

    EXPECT_EQ(Read("kept.json"), kept);
    EXPECT_FALSE(QFile::exists(Path("new.json")));
}

TEST_F(XchToolTest, diffOfAFreshExportFindsNothingAndOfAnEditedFileFindsTheChanges) {
    // s.json is never written, so this export and both diffs below each start from an equal new
    // register.
    ASSERT_EQ(Xch({"export", "--state", Path("s.json"), Path("all.xch")}).ExitCode, 0);
    // Caption 66 is given the text the register already holds, so it must be absent from the
    // expected differences, and so must picture 1.
    Write("edited.xch", "[Values]\r\n5=99\r\n400=1\r\n[Captions]\r\n70=\"Hello\"\r\n66="
                        "\"\xCD\xC0\xCB\xC8\xD7\xCD\xDB\xCC\xC8\"\r\n"
                        "121=\"0000\"\r\n[Pictures]\r\n1=0;24;00FF00FF00FF00FF00FF00FF\r\n2=x\r\n");

    const TRun same = Xch({"diff", "--state", Path("s.json"), Path("all.xch")});
    const TRun edited = Xch({"diff", "--state", Path("s.json"), Path("edited.xch")});

    EXPECT_EQ(same.ExitCode, 0) << same.Err.toStdString();
    EXPECT_EQ(same.Out, QString());
    EXPECT_EQ(edited.ExitCode, 1) << edited.Err.toStdString();
    // Asked of a new register rather than written out, so the test does not depend on the
    // emulator's starting value.
    const QString registerValue = QString::number(SimulatedRegister::Create()->StoredValue(5));
    // Each line gives the kind, the number, the register's side and then the file's, with a dash
    // for a side that has nothing. An S line carries a result code in place of the two sides.
    // Values and captions are compared only where the file lists them, but pictures 3 to 7, which
    // the file lacks, are still reported; picture 4 is empty in the register, so it shows ""
    // rather than a dash.
    EXPECT_EQ(edited.Out, QStringLiteral("V 5 %1 99\n"
                                         "S V 400 -3839\n"
                                         "C 70 \"г. Москва, ул. Ленина, д. 1\" \"Hello\"\n"
                                         "C 121 - \"0000\"\n"
                                         "P 2 \"1;24;FF00FF00FF00FF00FF00FF00\" \"x\"\n"
                                         "P 3 \"2;24;0F0F0F0F0F0F0F0F0F0F0F0F\" -\n"
                                         "P 4 \"\" -\n"
                                         "P 5 \"0;16;FFFF0000FFFF0000\" -\n"
                                         "P 6 \"1;16;0000FFFF0000FFFF\" -\n"
                                         "P 7 \"\" -\n")
                              .arg(registerValue));
    EXPECT_FALSE(QFile::exists(Path("s.json")));
}

// What an export of the same purposes asks, and nothing that writes; the access password is not read.
TEST_F(XchToolTest, diffAsksTheRegisterAsAnExportDoes) {
    // Captions come before values here, yet the expected log asks for the value first: the order
    // of the calls does not follow the file. Caption 121 must leave no trace in the log.
    Write("few.xch", "[Captions]\r\n121=\"1\"\r\n70=\"a\"\r\n[Values]\r\n5=1\r\n[Pictures]\r\n1=r\r\n2=\r\n");

    const TRun run = Xch(
        {"diff", "--state", Path("104.json"), "--model", "104", "--call-log", Path("log"), Path("few.xch")});

    EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
    // This model has no pictures. The two in the file lead to a single picture query and one
    // closing S line with its code.
    EXPECT_TRUE(run.Out.endsWith(QStringLiteral("S P -12\n"))) << run.Out.toStdString();
    // The whole log is compared, so one extra call, such as a write, fails the test.
    EXPECT_EQ(QString::fromUtf8(Read("log")),
              QStringLiteral("ValuePurpose=5\nGetValue()\nValue\n"
                             "CaptionPurpose=70\nGetCaption()\nCaption\n"
                             "GetStatusPictureArray()\nResultCode\nResultCode\n"));
    EXPECT_FALSE(QFile::exists(Path("104.json")));
}

TEST_F(XchToolTest, aNew104ExportsAndImportsInFullAndRefusesOnlyWhileItsShiftIsOpen) {
    const TRun exported = Xch({"export", "--state", Path("104.json"), "--model", "104", Path("104.xch")});
    const TRun imported = Xch({"import", "--state", Path("104.json"), "--model", "104", Path("104.xch")});
    // Works on a loaded copy and saves it as open.json, so 104.json stays as the import left it
    // for the comparison of settings below.
    auto shiftOpen = SimulatedRegister::LoadState(Path("104.json"));
    shiftOpen->SetShiftOpen(true);
    shiftOpen->SaveState(Path("open.json"));
    const TRun refused = Xch({"export", "--state", Path("open.json"), Path("refused.xch")});

    EXPECT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    // The default is empty, so this fails both when key 60 is missing and when it has no value.
    EXPECT_TRUE(TIniFile::Parse(Read("104.xch").toStdString()).ReadString("Values", "60", {}) != "");
    EXPECT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();
    // Importing a register's own export must change nothing: the settings still equal those of a
    // newly created 104.
    EXPECT_TRUE(SimulatedRegister::LoadState(Path("104.json"))->Settings() ==
                SimulatedRegister::Create(104)->Settings());
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("Смена открыта"))) << refused.Err.toStdString();
    // The refusal must come without leaving an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(Path("refused.xch")));
}

TEST_F(XchToolTest, failuresExitNonZeroWithTheMessage) {
    Write("word.xch", "[Values]\r\n5=слово\r\n");
    QDir(Folder.path()).mkdir(QStringLiteral("folder.xch"));
    struct Case {
        QStringList Arguments;
        QString InMessage;
    };
    // One case for each place a run can fail: converting a value, reading the input for an import,
    // writing an export into a folder that does not exist, and reading for show. They exit with 1,
    // which keeps them apart from usage errors with 2.
    const Case cases[] = {
        {{"import", "--state", Path("s.json"), Path("word.xch")}, "Values"},
        {{"import", "--state", Path("s.json"), Path("folder.xch")}, "folder.xch"},
        {{"export", "--state", Path("s.json"), Path("missing/x.xch")}, "x.xch"},
        {{"show", Path("folder.xch")}, "folder.xch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());

        const TRun run = Xch(c.Arguments);

        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains(c.InMessage)) << run.Err.toStdString();
    }
}

TEST_F(XchToolTest, usageErrorsExplainThemselvesAndHelpDescribesTheCommands) {
    // In order: no command, an unknown one, no file, no --state, --state without its value, a
    // model that is refused, a separator of two characters, an unknown option and one file too
    // many.
    const QStringList usageErrors[] = {{},
                                       {"frobnicate", "x"},
                                       {"show"},
                                       {"export", Path("x.xch")},
                                       {"import", "--state"},
                                       {"export", "--state", Path("s"), "--model", "7", Path("x")},
                                       {"show", "--decimal-separator", "ab", Path("x")},
                                       {"show", "--verbose", Path("x")},
                                       {"show", Path("x"), Path("y")}};
    for (const QStringList& arguments : usageErrors) {
        SCOPED_TRACE(arguments.join(' ').toStdString());

        const TRun run = Xch(arguments);

        // The named files do not exist, and show exits with 1 for a missing file. Code 2 from the
        // show cases therefore means the arguments were refused before a file was opened.
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("usage: xch"))) << run.Err.toStdString();
    }
    const TRun help = Xch({"--help"});
    // Help that was asked for is a success and goes to standard output, whereas the usage text
    // after an error goes to standard error.
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* word :
         {"show", "export", "import", "diff", "--state", "--model", "--decimal-separator", "--call-log"})
        EXPECT_TRUE(help.Out.contains(QString::fromLatin1(word))) << word;
}

} // namespace
