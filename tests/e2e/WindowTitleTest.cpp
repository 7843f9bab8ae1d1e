// The caption the window system shows for the wizard, read back from a real X server: Qt appends the
// application display name that the host sets to every title unless told otherwise.

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Ends the process when the test is done with it, whatever happened.
class TChildProcess final {
public:
    // Asks politely first and allows five seconds, then kills. The last wait lets the process be
    // reaped before the QProcess member is destroyed.
    ~TChildProcess() {
        if (Process.state() == QProcess::NotRunning)
            return;
        Process.terminate();
        if (!Process.waitForFinished(5000)) {
            Process.kill();
            Process.waitForFinished();
        }
    }
    QProcess Process;
};

struct TitleCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters and
    // digits.
    const char* Name;
    QStringList Arguments;
    QString Title;
};

// GoogleTest finds this by argument-dependent lookup; otherwise it would print a failing parameter
// as raw bytes.
void PrintTo(const TitleCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WindowTitleTest : public ::testing::TestWithParam<TitleCase> {
protected:
    void SetUp() override {
        Xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        XWinInfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        // A skip in SetUp also keeps the test body from running, so neither program is started
        // with an empty path.
        if (Xvfb.isEmpty() || XWinInfo.isEmpty())
            GTEST_SKIP() << "needs Xvfb and xwininfo";
        ASSERT_TRUE(Home.isValid());
    }

    // A display of its own: Xvfb writes the number it chose.
    QString StartServer() {
        // With -displayfd 1 the server picks a free display number and writes it to its standard
        // output, so parallel runs do not fight over a fixed one.
        Server.Process.start(Xvfb,
                             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        QByteArray number;
        const QDeadlineTimer deadline(20000);
        // The number may arrive in pieces, and only the newline proves it complete: "99\n" becomes
        // ":99". When the server exits or the deadline passes, the wait returns false and the
        // result is an empty string.
        while (!number.contains('\n') &&
               Server.Process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            number += Server.Process.readAllStandardOutput();
        return number.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(number.trimmed())
                                     : QString();
    }

    void StartHost(const QString& Display, const QStringList& Arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Home and the XDG folders point into the temporary folder, so the user's own settings are
        // neither read from there nor changed.
        environment.insert(QStringLiteral("HOME"), Home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home.path());
        environment.insert(QStringLiteral("DISPLAY"), Display);
        // Another platform plugin named in the caller's environment would create no window on this
        // X server.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Host.Process.setProcessEnvironment(environment);
        Host.Process.start(QStringLiteral(VIRDA_HOST), Arguments);
    }

    // The names of the display's top-level windows, once one of them names the wizard.
    QStringList WizardWindowNames(const QString& Display) {
        // Takes the quoted name from a line such as 0x200003 "Title": and what follows. Windows
        // without a name have no quotes there and do not match.
        static const QRegularExpression name(QStringLiteral("^\\s*0x[0-9a-f]+ \"(.*)\":"));
        const QDeadlineTimer deadline(30000);
        // Polls afresh every 100 ms, and gives up early when the host has exited instead of
        // waiting out the 30 seconds.
        while (!deadline.hasExpired() && Host.Process.state() != QProcess::NotRunning) {
            QProcess list;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), Display);
            // xwininfo writes names in the locale's encoding, and the output is decoded as UTF-8
            // below.
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            list.setProcessEnvironment(environment);
            list.start(XWinInfo, {QStringLiteral("-root"), QStringLiteral("-children")});
            list.waitForFinished();
            QStringList names;
            for (const QString& line :
                 QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n')))
                if (const QRegularExpressionMatch match = name.match(line); match.hasMatch())
                    names.append(match.captured(1));
            // Looks for the caption anywhere in a name. A title with the application name appended
            // therefore still ends the wait and fails in the test's exact comparison, with the
            // real names in the message.
            if (names.filter(QStringLiteral("Параметры оборудования")).size() > 0)
                return names;
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the wizard's window did not come; the host said: "
                      << Host.Process.readAllStandardError().toStdString();
        return {};
    }

    QString Xvfb;
    QString XWinInfo;
    QTemporaryDir Home;
    // Members are destroyed in reverse order: the host ends before its X server, and the temporary
    // folder goes last. Keep this order when adding members.
    TChildProcess Server;
    TChildProcess Host;
};

TEST_P(WindowTitleTest, theWindowSystemShowsTheCaptionWithoutTheApplicationName) {
    const QString display = StartServer();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display";

    StartHost(display, GetParam().Arguments);
    const QStringList names = WizardWindowNames(display);

    // The filtered list must equal a list of one, so a second window with the caption fails as
    // surely as a longer title does.
    EXPECT_EQ(names.filter(QStringLiteral("Параметры оборудования")), QStringList{GetParam().Title})
        << names.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowTitleTest,
    ::testing::Values(TitleCase{"Writable", {}, QStringLiteral("Параметры оборудования")},
                      TitleCase{"ReadOnly",
                                {QStringLiteral("--read-only")},
                                QStringLiteral("Параметры оборудования !!! ТОЛЬКО ПРОСМОТР !!!")}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.Name); });

} // namespace
