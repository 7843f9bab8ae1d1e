// The library's start-up as a freshly loaded library meets it: each case runs this test program again
// as a child process with an environment of its own, because the start-up changes the process
// environment.

#include "platform/LogFolder.h"
#include "wizard/Wizard_Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

// A process that finds this variable set is a child, and the value names its role. An ordinary run
// of the test program lacks it, so the StartupChild case skips itself there.
constexpr char ChildRoleVariable[] = "VIRDA_STARTUP_CHILD";
constexpr char ChildRoleLoad[] = "load";
constexpr char ChildRoleReload[] = "reload";
// Printed for an absent variable, so that the parent can tell it from one that is set but empty.
// An empty value is reported as nothing after the equals sign.
constexpr char Unset[] = "<unset>";

// The child's account of "VirdaLogPath" after one load: "<unset>" or the value.
void ReportLogPath() {
    const QByteArray line = qEnvironmentVariableIsSet(LogPathVariable) ? qgetenv(LogPathVariable) : Unset;
    std::printf("VirdaLogPath=%s\n", line.constData());
    // The output goes into the parent's pipe, where it is buffered. Flushing at once keeps the
    // report even if a later step ends the process abnormally.
    std::fflush(stdout);
}

// What the parent learns from one child. ExitCode stays -1 when the child crashed or did not
// finish, and Reports holds one entry for each ReportLogPath call, in the order of the calls.
struct TChildRun {
    int ExitCode = -1;
    QStringList Reports;
};

class StartupTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no case works with paths below a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(FRoot.isValid()); }

    QString Path(const QString& Relative) const { return FRoot.filePath(Relative); }

    // Runs the child role with only the variables given (std::nullopt leaves one out).
    TChildRun RunChild(const char* Role, std::optional<QString> LogPath, std::optional<QString> DataHome,
                       std::optional<QString> Home) const {
        // Starts empty instead of copying the parent's environment, so the folders of whoever runs
        // the tests cannot decide the result.
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(ChildRoleVariable), QString::fromLatin1(Role));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Without this, cache files would go below HOME by default and could create the "home"
        // folder that one case expects to stay absent.
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRoot.path());
        // The child may need these to find its shared libraries and to use the same code page as
        // the parent. A variable the parent lacks stays absent rather than becoming empty.
        for (const char* kept : {"PATH", "LD_LIBRARY_PATH", "ANSI_CODEPAGE"})
            if (qEnvironmentVariableIsSet(kept))
                environment.insert(QString::fromLatin1(kept), qEnvironmentVariable(kept));
        // An empty string still inserts the variable with an empty value. Only std::nullopt leaves
        // it out, and the cases below rely on that difference.
        if (LogPath)
            environment.insert(QString::fromLatin1(LogPathVariable), *LogPath);
        if (DataHome)
            environment.insert(QStringLiteral("XDG_DATA_HOME"), *DataHome);
        if (Home)
            environment.insert(QStringLiteral("HOME"), *Home);

        QProcess child;
        child.setProcessEnvironment(environment);
        // The filter limits the child to the StartupChild case. Without it the child would run the
        // StartupTest cases too and start children of its own.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StartupChild.*"), QStringLiteral("--gtest_brief=1")});
        TChildRun run;
        // The wait also fails when the program could not be started. A child that is still running
        // is killed and waited for before the QProcess object goes, and the run is returned with
        // -1 and no reports.
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "the child process did not finish";
            return run;
        }
        // The exit code means something only after a normal exit, so a crash is turned into -1 and
        // cannot pass for success.
        run.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        // The test framework writes to the same output, so only lines with the prefix count. The
        // prefix is 13 characters long: "VirdaLogPath=/a/b" gives "/a/b", and the bare prefix
        // gives an empty report.
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("VirdaLogPath=")))
                run.Reports.append(line.mid(13));
        if (run.ExitCode != 0)
            ADD_FAILURE() << child.readAllStandardError().toStdString();
        return run;
    }

    // Each test has a fixture object of its own and so a fresh folder, which is removed with it.
    // The cases looped over inside one test share it.
    QTemporaryDir FRoot;
};

} // namespace

// The child's side: what the library's loading does, seen from inside the process.
TEST(StartupChild, LoadsTheLibrary) {
    const QByteArray role = qgetenv(ChildRoleVariable);
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as the child of a StartupTest case";

    StartupModules();
    ReportLogPath();
    FinalizeModules();
    if (role == ChildRoleReload) {
        // The folders go, so that a second load that made them again would show.
        QDir(qEnvironmentVariable(LogPathVariable)).removeRecursively();
        // The process environment outlives the unloading, so this load meets the variable the
        // first one set.
        StartupModules();
        ReportLogPath();
        FinalizeModules();
    }
}

TEST_F(StartupTest, ALogPathAlreadySetStaysAndNoFolderIsMade) {
    // The single space shows that only an empty value counts as missing. The value comes back
    // unchanged, without trimming or a check that the folder exists.
    for (const QString& given : {QStringLiteral("C:\\Logs\\Host"), QStringLiteral(" "), Path("chosen")}) {
        const TChildRun run = RunChild(ChildRoleLoad, given, Path("data"), Path("home"));

        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Reports, QStringList{given});
        EXPECT_FALSE(QFileInfo::exists(Path("data"))) << given.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("home"))) << given.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("chosen")));
    }
}

TEST_F(StartupTest, WithoutALogPathTheFoldersAreMadeAndTheVariableNamesThem) {
    struct TCase {
        const char* Name;
        std::optional<QString> LogPath;
        std::optional<QString> DataHome;
        QString Expected;
    };
    // An absent or empty log path leads to the data home. An absent, empty or relative data home
    // leads on to .local/share below HOME. The trailing slash must not show up as a double one in
    // the value.
    const TCase cases[] = {
        {"variable absent", std::nullopt, Path("data"), Path("data/VIRDA/DRIVERS")},
        {"variable empty", QString(), Path("data"), Path("data/VIRDA/DRIVERS")},
        {"no data home", std::nullopt, std::nullopt, Path("home/.local/share/VIRDA/DRIVERS")},
        {"empty data home", std::nullopt, QString(), Path("home/.local/share/VIRDA/DRIVERS")},
        {"relative data home", std::nullopt, QStringLiteral("data"), Path("home/.local/share/VIRDA/DRIVERS")},
        {"data home with a trailing slash", std::nullopt, Path("data/"), Path("data/VIRDA/DRIVERS")},
    };
    for (const TCase& c : cases) {
        // The cases share one root. Clearing it first means that a folder found afterwards was
        // made by this case's child.
        QDir(Path("data")).removeRecursively();
        QDir(Path("home")).removeRecursively();

        const TChildRun run = RunChild(ChildRoleLoad, c.LogPath, c.DataHome, Path("home"));

        EXPECT_EQ(run.ExitCode, 0) << c.Name;
        EXPECT_EQ(run.Reports, QStringList{c.Expected}) << c.Name;
        EXPECT_TRUE(QFileInfo(c.Expected).isDir()) << c.Name;
    }
}

TEST_F(StartupTest, ExistingFoldersAreKeptWithWhatTheyHold) {
    ASSERT_TRUE(QDir().mkpath(Path("data/VIRDA/DRIVERS")));
    QFile log(Path("data/VIRDA/DRIVERS/driver.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("kept");
    log.close();

    const TChildRun run = RunChild(ChildRoleLoad, std::nullopt, Path("data"), Path("home"));

    EXPECT_EQ(run.Reports, QStringList{Path("data/VIRDA/DRIVERS")});
    // Reading the content back shows that the file was neither removed nor truncated, which a
    // check for the folder alone would miss.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "kept");
}

TEST_F(StartupTest, AFolderThatCannotBeMadeStillGoesIntoTheVariable) {
    ASSERT_TRUE(QDir().mkpath(Path("data")));
    // A plain file standing where the folder should go makes the creation fail whatever rights the
    // user running the tests has.
    QFile blocker(Path("data/VIRDA"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const TChildRun run = RunChild(ChildRoleLoad, std::nullopt, Path("data"), Path("home"));

    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Reports, QStringList{Path("data/VIRDA/DRIVERS")});
    EXPECT_FALSE(QFileInfo(Path("data/VIRDA")).isDir());
}

TEST_F(StartupTest, AnUnknownApplicationDataFolderSetsTheVariableEmpty) {
    // Longer than the system's path limit: the folder counts as unknown rather than being cut short.
    const QString part(100, QLatin1Char('d'));
    // The parts add 3 * 100 + 2 = 302 characters to the root's path. Each single name is only 100
    // long, so it is the length of the whole that counts.
    const QString tooLong = Path(part + QLatin1Char('/') + part + QLatin1Char('/') + part);
    struct TCase {
        const char* Name;
        std::optional<QString> DataHome;
        std::optional<QString> Home;
    };
    const TCase cases[] = {
        {"no home at all", std::nullopt, std::nullopt},
        {"path too long", tooLong, Path("home")},
    };
    for (const TCase& c : cases) {
        const TChildRun run = RunChild(ChildRoleLoad, std::nullopt, c.DataHome, c.Home);

        EXPECT_EQ(run.ExitCode, 0) << c.Name;
        // One empty report means the variable is set and empty; an absent one would have been
        // reported as "<unset>".
        EXPECT_EQ(run.Reports, QStringList{QString()}) << c.Name;
    }
    EXPECT_FALSE(QFileInfo::exists(tooLong));
}

TEST_F(StartupTest, LoadingAgainAfterUnloadingFindsTheVariableAndDoesNothing) {
    const TChildRun run = RunChild(ChildRoleReload, std::nullopt, Path("data"), Path("home"));

    EXPECT_EQ(run.ExitCode, 0);
    // Both loads report the same value, but the child deleted the folder in between. Its absence
    // at the end shows that the second load did not make it again.
    EXPECT_EQ(run.Reports, (QStringList{Path("data/VIRDA/DRIVERS"), Path("data/VIRDA/DRIVERS")}));
    EXPECT_FALSE(QFileInfo::exists(Path("data/VIRDA/DRIVERS")));
}
