// virda-host: loads the wizard library by file name, hands it a simulated register kept in a state
// file, and saves the register's state when the wizard has closed.

#include "host/HostOptions.h"
#include "host/RegisterStore.h"
#include "host/ScreenshotDriver.h"
#include "host/WizardLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

enum ExitCode { ExitOk = 0, ExitUsage = 1, ExitLibrary = 2, ExitState = 3, ExitWizard = 4 };

// Exception keeps its what() text in UTF-8, so decoding by the locale here could garble Russian
// messages.
QString MessageOf(const std::exception& Error) {
    return QString::fromUtf8(Error.what());
}

// Without a display Qt would abort with a message about plugins; say what to do instead.
bool DisplayMissing() {
    // An unset variable counts as needing a display, while a value such as "offscreen" passes
    // whatever DISPLAY and WAYLAND_DISPLAY hold.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QFont HostFont(int PointSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(PointSize);
    return font;
}

// Writes the host's messages to standard error under the program's name; an operator in front of a
// display also gets the ones about the register's state in a message box.
class THostReport final {
public:
    explicit THostReport(QString Program) : FProgram(std::move(Program)) {}

    void operator()(const QString& Text) const {
        std::fprintf(stderr, "%s: %s\n", FProgram.toLocal8Bit().constData(), Text.toLocal8Bit().constData());
    }

    // The message box blocks until someone closes it, so it is left out when screenshots are taken
    // or the platform draws nothing on a screen. Standard error gets the text in either case. A
    // QApplication must exist by now.
    void StateProblem(const QString& Text, bool Screenshots) const {
        (*this)(Text);
        const QString platform = QGuiApplication::platformName();
        if (Screenshots || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return;
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), Text);
    }

    const QString& Program() const { return FProgram; }

private:
    QString FProgram;
};

// Opens the register first, so an unusable state file ends the run before the library is loaded or
// a folder is created. The returns ahead of WizardShow skip SaveRegister and leave the state file
// as it was; once WizardShow has been called, the register is saved even if the wizard failed.
int Run(const THostOptions& Options, const THostReport& Report) {
    const bool screenshotting = !Options.ScreenshotDir.isEmpty();
    // The default model only helps to choose the file name here. OpenRegister gets the optional
    // itself and can still tell a model that was asked for from none.
    const int model = Options.Model.value_or(SimulatedRegister::DefaultModel);
    const QString stateFile = Options.StateFile.isEmpty() ? DefaultStateFile(model) : Options.StateFile;
    ComPtr<SimulatedRegister> simulated;
    try {
        simulated = OpenRegister(stateFile, Options.Model);
    } catch (const std::exception& error) {
        Report.StateProblem(MessageOf(error) + QStringLiteral(" Файл оставлен без изменений."),
                            screenshotting);
        return ExitState;
    }

    std::optional<TWizardLibrary> library;
    try {
        library.emplace(Options.Library);
    } catch (const std::exception& error) {
        Report(MessageOf(error));
        return ExitLibrary;
    }

    // Declared at this level because the folder must outlive the wizard: QTemporaryDir deletes it
    // when Run returns.
    std::optional<QTemporaryDir> throwawaySettings;
    std::optional<TScreenshotDriver> screenshots;
    if (screenshotting) {
        if (!QDir().mkpath(Options.ScreenshotDir)) {
            Report(QStringLiteral("cannot create the folder %1").arg(Options.ScreenshotDir));
            return ExitUsage;
        }
        // Screenshots open the wizard as a first run does and leave the operator's remembered tab alone.
        throwawaySettings.emplace();
        if (!throwawaySettings->isValid()) {
            Report(QStringLiteral("cannot create a temporary folder for the wizard's settings"));
            return ExitUsage;
        }
        // QSettings applies a new path only to objects created afterwards, so this has to come
        // before WizardShow.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, throwawaySettings->path());
        screenshots.emplace(QDir(Options.ScreenshotDir));
    }

    int result = ExitOk;
    OleVariant driver = simulated->AsVariant();
    const QFont font = HostFont(Options.FontSize);
    try {
        library->WizardShow()(Options.ReadOnly, &font, driver);
    } catch (const std::exception& error) {
        Report(QStringLiteral("the wizard failed: ") + MessageOf(error));
        // No return here: changes made to the register before the failure are still saved below.
        result = ExitWizard;
    }
    if (screenshots) {
        for (const QString& error : screenshots->Errors())
            Report(error);
        // A screenshot error turns success into ExitWizard but does not replace an earlier failure
        // code.
        if (!screenshots->Errors().isEmpty() && result == ExitOk)
            result = ExitWizard;
    }
    // Destroying a QLibrary does not unload it, so the library's code stays mapped after this
    // reset, while driver is still alive.
    screenshots.reset();
    library.reset();

    try {
        SaveRegister(*simulated, stateFile);
    } catch (const std::exception& error) {
        Report.StateProblem(MessageOf(error), screenshotting);
        // A failed save takes precedence over result, so ExitState is returned even when the
        // wizard failed as well.
        return ExitState;
    }
    return result;
}

} // namespace

// Arguments are parsed before QApplication exists, so help and usage errors work on a machine
// without a display. The platform variable must also be set by then, because Qt reads it while
// QApplication is being constructed.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    // The fallback name covers an empty argument list, which argc == 0 would give.
    const THostReport report(QFileInfo(arguments.value(0, QStringLiteral("virda-host"))).fileName());
    THostOptions options;
    try {
        options = ParseHostOptions(arguments);
    } catch (const std::exception& error) {
        report(HostUsageError(MessageOf(error), report.Program()));
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(HostUsage(report.Program()).toLocal8Bit().constData(), stdout);
        return ExitOk;
    }
    if (!options.ScreenshotDir.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (DisplayMissing()) {
        report(QStringLiteral("no display to show the wizard on; use --screenshot DIR to render its tabs to "
                              "PNG files, or run under xvfb-run"));
        return ExitUsage;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("virda-host"));
    QApplication::setApplicationDisplayName(QStringLiteral("VIRDA"));
    return Run(options, report);
}
