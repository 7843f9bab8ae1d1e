#include "emulator/SimulatedRegister.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// virda-host run in a home of its own, so that neither its data nor its settings touch the user's.
class HostTest : public ::testing::Test {
protected:
    struct TRun {
        int ExitCode = -1;
        QString Errors;
        QString Output;
    };

    QProcessEnvironment HostEnvironment(bool WithDisplayVariables = true) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home.path());
        if (!WithDisplayVariables)
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QLatin1String(name));
        return environment;
    }

    TRun RunHost(const QStringList& Arguments, bool WithDisplayVariables = true,
                 const QString& Program = QStringLiteral(VIRDA_HOST)) {
        QProcess host;
        host.setProcessEnvironment(HostEnvironment(WithDisplayVariables));
        host.start(Program, Arguments);
        TRun run;
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "virda-host did not finish";
            return run;
        }
        run.ExitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
        run.Errors = QString::fromLocal8Bit(host.readAllStandardError());
        run.Output = QString::fromLocal8Bit(host.readAllStandardOutput());
        return run;
    }

    QString ConfigHome() const { return Home.filePath(QStringLiteral("config")); }
    QString DataHome() const { return Home.filePath(QStringLiteral("data")); }
    QString Shots() const { return Home.filePath(QStringLiteral("shots")); }
    QString StateFile() const { return Home.filePath(QStringLiteral("register.json")); }
    QString WizardFormSettings() const {
        return ConfigHome() + QStringLiteral("/Software/VIRDA/5.0/ECRs/Diruv/WizardForm.conf");
    }

    QTemporaryDir Home;
};

TEST_F(HostTest, screenshotRendersEveryTabReadFromTheStateFileAndKeepsIt) {
    {
        const ComPtr<SimulatedRegister> prepared = SimulatedRegister::Create();
        prepared->SetStoredCaption(69, u"СТРОКА ИЗ ФАЙЛА");
        prepared->SaveState(StateFile());
    }

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile()});

    ASSERT_EQ(0, run.ExitCode) << run.Errors.toStdString();
    for (const char* sheet : {"TSCommon", "TSRasresh", "TSCaptions"}) {
        const QImage shot(QDir(Shots()).filePath(QLatin1String(sheet) + QStringLiteral(".png")));
        EXPECT_EQ(QSize(412, 434), shot.size()) << sheet;
    }
    EXPECT_EQ(u"СТРОКА ИЗ ФАЙЛА", SimulatedRegister::LoadState(StateFile())->StoredCaption(69));
    EXPECT_FALSE(QFile::exists(WizardFormSettings()));
}

TEST_F(HostTest, screenshotsLeaveTheRememberedTabOfTheNextSessionAlone) {
    {
        QSettings wizardForm(WizardFormSettings(), QSettings::IniFormat);
        wizardForm.setValue(QStringLiteral("pagesInfo_ActivePage"), 1);
    }
    const QByteArray remembered = ReadBytes(WizardFormSettings());

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile()});

    ASSERT_EQ(0, run.ExitCode) << run.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(Shots()).filePath(QStringLiteral("TSCaptions.png"))));
    EXPECT_EQ(remembered, ReadBytes(WizardFormSettings()));
}

TEST_F(HostTest, withoutAStateFileTheRegisterIsKeptInTheUsersDataFolderPerModel) {
    const TRun run = RunHost({"--screenshot", Shots(), "--model", "104"});

    ASSERT_EQ(0, run.ExitCode) << run.Errors.toStdString();
    const QString saved = DataHome() + QStringLiteral("/virda-host/register-104.json");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(104, SimulatedRegister::LoadState(saved)->Model());
}

TEST_F(HostTest, corruptStateFileIsReportedAndLeftAsItIs) {
    WriteBytes(StateFile(), "{ not a register");

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile()});

    EXPECT_EQ(3, run.ExitCode);
    EXPECT_TRUE(run.Errors.contains(StateFile())) << run.Errors.toStdString();
    EXPECT_EQ(QByteArray("{ not a register"), ReadBytes(StateFile()));
    EXPECT_FALSE(QFile::exists(QDir(Shots()).filePath(QStringLiteral("TSCommon.png"))));
}

// What the operator reads once the file name is taken out: Russian, with no word of the JSON library's.
QString WithoutFileName(const QString& Message, const QString& FileName) {
    QString text = Message;
    text.remove(FileName);
    static const QRegularExpression allowed(QStringLiteral("\"[a-zA-Z]+\"|JSON|UTF-8|^virda-host: "));
    return text.remove(allowed);
}

struct StateProblemCase {
    const char* Name;
    QByteArray Content; // empty: the state file is a folder
    QStringList Arguments;
    const char* Says;
};

void PrintTo(const StateProblemCase& c, std::ostream* out) {
    *out << c.Name;
}

class HostStateProblemTest : public HostTest, public ::testing::WithParamInterface<StateProblemCase> {};

TEST_P(HostStateProblemTest, isOneRussianSentenceNamingTheFileAndThePlaceInIt) {
    const StateProblemCase c = GetParam();
    if (c.Content.isEmpty())
        ASSERT_TRUE(QDir().mkpath(StateFile()));
    else
        WriteBytes(StateFile(), c.Content);

    const TRun run = RunHost(QStringList{"--screenshot", Shots(), "--state", StateFile()} + c.Arguments);

    EXPECT_EQ(3, run.ExitCode);
    const QString message = run.Errors.trimmed();
    EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("virda-host: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1Char('"') + StateFile() + QLatin1Char('"'))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.Says))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Файл оставлен без изменений."))) << message.toStdString();
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    EXPECT_FALSE(WithoutFileName(message, StateFile()).contains(latin)) << message.toStdString();
    if (!c.Content.isEmpty()) {
        EXPECT_EQ(c.Content, ReadBytes(StateFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostStateProblemTest,
    ::testing::Values(
        StateProblemCase{"notJson", "{ not a register", {}, "ошибка в записи JSON (строка 1, позиция 4)"},
        StateProblemCase{"brokenOff",
                         "{\"format\": 1, \"model\": 102",
                         {},
                         "текст JSON обрывается (строка 1, позиция 27)"},
        // Made on Windows: lines end with CR LF.
        StateProblemCase{"windowsLines",
                         "{\r\n  \"format\": 1,\r\n  \"model\": ,\r\n}\r\n",
                         {},
                         "ошибка в записи JSON (строка 3, позиция 12)"},
        StateProblemCase{
            "byteOrderMark", "\xEF\xBB\xBF{ x", {}, "ошибка в записи JSON (строка 1, позиция 3)"},
        // Saved by hand in Windows-1251: "ККМ" is no UTF-8.
        StateProblemCase{
            "ansiText", "{\"d\":\n \"\xCA\xCA\xCC\"}", {}, "текст не в кодировке UTF-8 (строка 2"},
        // Columns count letters, not the bytes they take in UTF-8.
        StateProblemCase{"cyrillicBefore", "{\"d\": \"ККМ\", x}", {}, "(строка 1, позиция 14)"},
        StateProblemCase{"missingField", "{\"format\": 1}", {}, "поврежден: нет поля \"model\"."},
        StateProblemCase{"wrongType",
                         "{\"format\": \"1\"}",
                         {},
                         "вместо значения типа \"число\" записано значение типа \"строка\""},
        StateProblemCase{"unknownModel", "{\"format\": 1, \"model\": 7}", {}, "неизвестная модель 7"},
        StateProblemCase{"folder", {}, {}, "Не удается прочитать файл состояния ККМ"}),
    [](const ::testing::TestParamInfo<StateProblemCase>& info) { return std::string(info.param.Name); });

// An X display of the test's own (Xvfb), which tells its number through -displayfd.
class TVirtualDisplay final {
public:
    TVirtualDisplay() {
        FServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        while (FServer.waitForReadyRead(10000) && !FServer.canReadLine()) {
        }
        if (FServer.canReadLine())
            FName = QLatin1Char(':') + QString::fromLatin1(FServer.readLine().trimmed());
    }
    ~TVirtualDisplay() {
        FServer.terminate();
        if (!FServer.waitForFinished(5000))
            FServer.kill();
    }
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    const QString& Name() const { return FName; }

    // xwininfo's tree of the display's windows, with their titles in quotes.
    QString Windows() const {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-root"), QStringLiteral("-tree"), QStringLiteral("-display"), FName});
        xwininfo.waitForFinished(10000);
        return QString::fromUtf8(xwininfo.readAllStandardOutput());
    }

private:
    QProcess FServer;
    QString FName;
};

TEST_F(HostTest, onADisplayAStateFileProblemIsShownInAMessageBoxToo) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "needs Xvfb and xwininfo";
    const TVirtualDisplay display;
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb did not start";
    WriteBytes(StateFile(), "{ not a register");
    QProcessEnvironment environment = HostEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.setReadChannel(QProcess::StandardError);

    host.start(QStringLiteral(VIRDA_HOST), {QStringLiteral("--state"), StateFile()});

    const bool boxShown =
        QTest::qWaitFor([&] { return display.Windows().contains(QStringLiteral("\"VIRDA\"")); }, 30000);
    EXPECT_TRUE(boxShown) << display.Windows().toStdString();
    EXPECT_EQ(QProcess::Running, host.state()) << "the host must wait for the operator to read the box";
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.bytesAvailable() > 0; }, 5000))
        << "nothing on standard error";
    const QString reported = QString::fromLocal8Bit(host.readAllStandardError());
    EXPECT_TRUE(reported.contains(QStringLiteral("строка 1, позиция"))) << reported.toStdString();
    host.kill();
    host.waitForFinished();
    EXPECT_EQ(QByteArray("{ not a register"), ReadBytes(StateFile()));
}

TEST_F(HostTest, stateFileOfAnotherModelIsReportedAtTheLineOfItsModel) {
    SimulatedRegister::Create(102)->SaveState(StateFile());
    const QList<QByteArray> lines = ReadBytes(StateFile()).split('\n');

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile(), "--model", "104"});

    EXPECT_EQ(3, run.ExitCode);
    static const QRegularExpression said(
        QStringLiteral("записана ККМ модели 102 \\(строка (\\d+), позиция (\\d+)\\), а не модели 104\\."));
    const QRegularExpressionMatch match = said.match(run.Errors);
    ASSERT_TRUE(match.hasMatch()) << run.Errors.toStdString();
    const QByteArray line = lines.value(match.captured(1).toInt() - 1);
    EXPECT_TRUE(line.contains("\"model\"")) << line.toStdString();
    EXPECT_EQ(line.mid(match.captured(2).toInt() - 1, 3), QByteArray("102")) << line.toStdString();
}

struct LibraryCase {
    const char* Name;
    const char* Message;
};

class HostLibraryTest : public HostTest, public ::testing::WithParamInterface<LibraryCase> {
protected:
    QString LibraryFile() {
        const QString name = QLatin1String(GetParam().Name);
        if (name == QLatin1String("missing"))
            return Home.filePath(QStringLiteral("libMissing.so"));
        if (name == QLatin1String("broken")) {
            QFile file(Home.filePath(QStringLiteral("libBroken.so")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("this is no library");
            return file.fileName();
        }
        return QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    }
};

TEST_P(HostLibraryTest, unusableLibraryIsReportedWithoutTouchingTheState) {
    const QString library = LibraryFile();

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile(), "--library", library});

    EXPECT_EQ(2, run.ExitCode);
    EXPECT_TRUE(run.Errors.contains(QLatin1String(GetParam().Message))) << run.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(StateFile()));
}

INSTANTIATE_TEST_SUITE_P(Libraries, HostLibraryTest,
                         ::testing::Values(LibraryCase{"missing", "does not exist"},
                                           LibraryCase{"broken", "does not load"},
                                           LibraryCase{"other", "has no function WizardShow"}),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(HostTest, withoutADisplayTheHostSaysSoInOneLine) {
    const TRun run = RunHost({"--state", StateFile()}, false);

    EXPECT_EQ(1, run.ExitCode);
    EXPECT_EQ(1, run.Errors.trimmed().count(QLatin1Char('\n')) + 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("--screenshot"))) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("xvfb-run"))) << run.Errors.toStdString();
}

TEST_F(HostTest, helpShowsTheNameTheProgramWasStartedBy) {
    const QString renamed = Home.filePath(QStringLiteral("wizard-host"));
    ASSERT_TRUE(QFile::link(QStringLiteral(VIRDA_HOST), renamed));

    const TRun run = RunHost({"--help"}, true, renamed);

    EXPECT_EQ(0, run.ExitCode);
    EXPECT_TRUE(run.Output.startsWith(QStringLiteral("Usage: wizard-host [options]\n")))
        << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains(QStringLiteral("--help-all"))) << run.Output.toStdString();
}

class HostUsageErrorTest : public HostTest, public ::testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(HostUsageErrorTest, isOneSentenceThatPointsToTheHelp) {
    QStringList arguments;
    for (const char* argument : GetParam())
        arguments.append(QString::fromUtf8(argument));

    const TRun run = RunHost(arguments);

    EXPECT_EQ(1, run.ExitCode);
    const QString message = run.Errors.trimmed();
    EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << message.toStdString();
    static const QRegularExpression sentence(
        QStringLiteral("^virda-host: [a-z-][^.]*; see virda-host --help\\.$"));
    EXPECT_TRUE(sentence.match(message).hasMatch()) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, HostUsageErrorTest,
    ::testing::Values(std::vector<const char*>{"--frob"}, std::vector<const char*>{"--font-size", "many"},
                      std::vector<const char*>{"--model", "7"}, std::vector<const char*>{"--state"},
                      std::vector<const char*>{"--read-only=yes"}, std::vector<const char*>{"extra"}));

TEST_F(HostTest, badOptionIsReportedAsAUsageError) {
    const TRun run = RunHost({"--font-size", "many", "--screenshot", Shots()});

    EXPECT_EQ(1, run.ExitCode);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("--font-size"))) << run.Errors.toStdString();
}

} // namespace
