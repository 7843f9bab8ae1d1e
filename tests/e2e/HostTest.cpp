#include "emulator/SimulatedRegister.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// virda-host run in a home of its own, so that neither its data nor its settings touch the user's.
class HostTest : public ::testing::Test {
protected:
    struct TRun {
        int ExitCode = -1;
        QString Errors;
    };

    TRun RunHost(const QStringList& Arguments, bool WithDisplayVariables = true) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home.path());
        if (!WithDisplayVariables)
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QLatin1String(name));
        QProcess host;
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(VIRDA_HOST), Arguments);
        TRun run;
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "virda-host did not finish";
            return run;
        }
        run.ExitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
        run.Errors = QString::fromLocal8Bit(host.readAllStandardError());
        return run;
    }

    QString ConfigHome() const { return Home.filePath(QStringLiteral("config")); }
    QString DataHome() const { return Home.filePath(QStringLiteral("data")); }
    QString Shots() const { return Home.filePath(QStringLiteral("shots")); }
    QString StateFile() const { return Home.filePath(QStringLiteral("register.json")); }

    QTemporaryDir Home;
};

QByteArray Contents(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    const QSettings wizardForm(ConfigHome() +
                                   QStringLiteral("/Software/VIRDA/5.0/ECRs/Diruv/WizardForm.conf"),
                               QSettings::IniFormat);
    EXPECT_EQ(2, wizardForm.value(QStringLiteral("pagesInfo_ActivePage")).toInt());
}

TEST_F(HostTest, withoutAStateFileTheRegisterIsKeptInTheUsersDataFolderPerModel) {
    const TRun run = RunHost({"--screenshot", Shots(), "--model", "104"});

    ASSERT_EQ(0, run.ExitCode) << run.Errors.toStdString();
    const QString saved = DataHome() + QStringLiteral("/virda-host/register-104.json");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(104, SimulatedRegister::LoadState(saved)->Model());
}

TEST_F(HostTest, corruptStateFileIsReportedAndLeftAsItIs) {
    {
        QFile file(StateFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not a register");
    }

    const TRun run = RunHost({"--screenshot", Shots(), "--state", StateFile()});

    EXPECT_NE(0, run.ExitCode);
    EXPECT_TRUE(run.Errors.contains(StateFile())) << run.Errors.toStdString();
    EXPECT_EQ(QByteArray("{ not a register"), Contents(StateFile()));
    EXPECT_FALSE(QFile::exists(QDir(Shots()).filePath(QStringLiteral("TSCommon.png"))));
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

TEST_F(HostTest, badOptionIsReportedAsAUsageError) {
    const TRun run = RunHost({"--font-size", "many", "--screenshot", Shots()});

    EXPECT_EQ(1, run.ExitCode);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("--font-size"))) << run.Errors.toStdString();
}

} // namespace
