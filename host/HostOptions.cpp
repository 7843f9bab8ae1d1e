#include "host/HostOptions.h"

#include "emulator/SimulatedRegister.h"
#include "platform/Exception.h"

#include <QCommandLineParser>
#include <algorithm>

namespace {

struct THostParser final {
    THostParser() {
        Parser.setApplicationDescription(
            QStringLiteral("Shows the equipment-parameters wizard on a simulated cash register."));
        Parser.addHelpOption();
        Parser.addOptions({
            {QStringLiteral("library"), QStringLiteral("The wizard library to load."), QStringLiteral("file"),
             QStringLiteral(VIRDA_LIBRARY_DIR "/libVirdaWizard.so")},
            {QStringLiteral("model"), QStringLiteral("Register model of a new state file."),
             QStringLiteral("number")},
            {QStringLiteral("read-only"), QStringLiteral("Show the settings without allowing changes.")},
            {QStringLiteral("state"),
             QStringLiteral(
                 "The register's state file (default: register-<model>.json in the user's data folder)."),
             QStringLiteral("file")},
            {QStringLiteral("font-size"), QStringLiteral("Point size of the font handed to the wizard."),
             QStringLiteral("points"), QStringLiteral("8")},
            {QStringLiteral("screenshot"),
             QStringLiteral("Render every tab, once read, to a PNG file in this folder and exit."),
             QStringLiteral("folder")},
        });
    }
    QCommandLineParser Parser;
};

int IntegerOption(const QCommandLineParser& Parser, const QString& Name, int Low, int High) {
    bool ok = false;
    const int value = Parser.value(Name).toInt(&ok);
    if (!ok || value < Low || value > High)
        throw Exception(QStringLiteral("--%1 must be a whole number from %2 to %3, not \"%4\"")
                            .arg(Name)
                            .arg(Low)
                            .arg(High)
                            .arg(Parser.value(Name)));
    return value;
}

} // namespace

THostOptions ParseHostOptions(const QStringList& Arguments) {
    THostParser host;
    QCommandLineParser& parser = host.Parser;
    if (!parser.parse(Arguments))
        throw Exception(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw Exception(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    THostOptions options;
    options.Help = parser.isSet(QStringLiteral("help"));
    options.Library = parser.value(QStringLiteral("library"));
    if (parser.isSet(QStringLiteral("model"))) {
        const std::vector<int> known = SimulatedRegister::KnownModels();
        const int model = IntegerOption(parser, QStringLiteral("model"), 0, 65535);
        if (std::find(known.begin(), known.end(), model) == known.end())
            throw Exception(QStringLiteral("there is no register model %1").arg(model));
        options.Model = model;
    }
    options.ReadOnly = parser.isSet(QStringLiteral("read-only"));
    options.StateFile = parser.value(QStringLiteral("state"));
    options.FontSize = IntegerOption(parser, QStringLiteral("font-size"), 4, 48);
    options.ScreenshotDir = parser.value(QStringLiteral("screenshot"));
    return options;
}

QString HostUsage() {
    return THostParser().Parser.helpText();
}
