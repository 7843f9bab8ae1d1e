// The xch tool as a user runs it: show, export and import on files and register state files.

#include "emulator/SimulatedRegister.h"
#include "platform/IniFile.h"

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
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const char* name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Folder;
};

TEST_F(XchToolTest, showPrintsTheEntriesInImportOrderWithEscapes) {
    Write("a.xch", "[Pictures]\r\n1=r\\1\r\n2=\r\n[Captions]\r\n70=\" "
                   "\xCA\xE0\xF1\xF1\xE0\x7F\x2D\x7F\x2A\x7F\x29\x7F\x3F\x7F\x9F\"\r\n"
                   "[Values]\r\n5=12\r\n2=0.5\r\n3=-1.5E-6\r\n");

    const TRun run = Xch({"show", "--decimal-separator", ".", Path("a.xch")});

    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out,
              QStringLiteral("V 5 12\nV 2 0.5\nV 3 -1.5e-06\nC 70  Касса\\r\\n\\t\\x1F\\x7F\nP r\\\\1\nP\n"));
}

TEST_F(XchToolTest, showReportsAnEntryThatDoesNotConvertAndStopsThere) {
    struct Case {
        QByteArray Content;
        QStringList Arguments;
        QString Out;
        QStringList Named;
    };
    const Case cases[] = {
        {"[Values]\r\n5=1\r\n6=0,5\r\n7=2\r\n",
         {"--decimal-separator", "."},
         "V 5 1\n",
         {"Values", "6", "0,5"}},
        {"[Values]\r\n5=1\r\nx=2\r\n", {}, "V 5 1\n", {"Values", "x"}},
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
    EXPECT_EQ(run.Out, QStringLiteral("V 6 0.5\n"));
}

TEST_F(XchToolTest, exportFromOneModelImportIntoAnotherAndExportAgain) {
    const TRun exported = Xch({"export", "--state", Path("102.json"), Path("first.xch")});
    const TRun imported = Xch({"import", "--state", Path("101.json"), "--model", "101", Path("first.xch")});
    const TRun again = Xch({"export", "--state", Path("101.json"), Path("second.xch")});

    EXPECT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    EXPECT_TRUE(exported.Out.startsWith(QStringLiteral("exported "))) << exported.Out.toStdString();
    EXPECT_FALSE(QFile::exists(Path("102.json")));
    EXPECT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();
    EXPECT_TRUE(imported.Out.startsWith(QStringLiteral("imported "))) << imported.Out.toStdString();
    EXPECT_EQ(SimulatedRegister::LoadState(Path("101.json"))->Model(), 101);
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    const TIniFile second = TIniFile::Parse(Read("second.xch").toStdString());
    EXPECT_EQ(second.ReadString("ECR", "ModelNumber", {}), "101");
    EXPECT_EQ(TIniFile::Parse(Read("first.xch").toStdString()).ReadString("Pictures", "1", {}),
              second.ReadString("Pictures", "1", {}));
    const TRun shown = Xch({"show", Path("second.xch")});
    EXPECT_EQ(shown.ExitCode, 0);
    EXPECT_TRUE(shown.Out.contains(QStringLiteral("\nP\n")));
}

TEST_F(XchToolTest, importIntoARegisterWithoutPicturesSkipsThemAndReportsIt) {
    Write("p.xch", "[Values]\r\n5=3\r\n[Pictures]\r\n1=a\r\n2=\r\n");

    const TRun run = Xch({"import", "--state", Path("104.json"), "--model", "104", Path("p.xch")});

    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.trimmed(), QStringLiteral("imported 1 entries from %1, 2 skipped").arg(Path("p.xch")));
    EXPECT_EQ(SimulatedRegister::LoadState(Path("104.json"))->StoredValue(5), 3);
}

TEST_F(XchToolTest, failuresExitNonZeroWithTheMessage) {
    Write("word.xch", "[Values]\r\n5=слово\r\n");
    QDir(Folder.path()).mkdir(QStringLiteral("folder.xch"));
    struct Case {
        QStringList Arguments;
        QString InMessage;
    };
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

        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("usage: xch"))) << run.Err.toStdString();
    }
    const TRun help = Xch({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* word : {"show", "export", "import", "--state", "--model", "--decimal-separator"})
        EXPECT_TRUE(help.Out.contains(QString::fromLatin1(word))) << word;
}

} // namespace
