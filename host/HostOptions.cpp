/*
 * Turns the argument list into a THostOptions and builds the texts shown for help and for a bad
 * command line. One table of options serves both jobs: ParseHostOptions parses with it and
 * HostUsage prints it, so an option added there shows up in the help at once but takes effect only
 * when ParseHostOptions reads it too. Whatever cannot be accepted is raised as an Exception;
 * nothing here prints or ends the process.
 */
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
        // Qt's own help option also offers --help-all, which would list options the host never reads.
        Parser.addOptions({
            {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays these options.")},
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

// Both ends of the range are allowed. toInt leaves ok false for empty text, for anything but a
// whole number and for a number too big for int, so these get the same message as a value out of
// range.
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
    // parse only reports failure, where QCommandLineParser::process would print the error and end
    // the program itself.
    if (!parser.parse(Arguments))
        throw Exception(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw Exception(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    THostOptions options;
    options.Help = parser.isSet(QStringLiteral("help"));
    options.Library = parser.value(QStringLiteral("library"));
    // Model stays empty when the option is absent, which OpenRegister takes as accepting whatever
    // model the file holds.
    if (parser.isSet(QStringLiteral("model"))) {
        const std::vector<int> known = SimulatedRegister::KnownModels();
        const int model = IntegerOption(parser, QStringLiteral("model"), 0, 65535);
        if (std::find(known.begin(), known.end(), model) == known.end())
            throw Exception(QStringLiteral("there is no register model %1").arg(model));
        options.Model = model;
    }
    options.ReadOnly = parser.isSet(QStringLiteral("read-only"));
    options.StateFile = parser.value(QStringLiteral("state"));
    // Without the option the parser returns its default "8", which goes through the same check; 3
    // or 49 is refused.
    options.FontSize = IntegerOption(parser, QStringLiteral("font-size"), 4, 48);
    options.ScreenshotDir = parser.value(QStringLiteral("screenshot"));
    return options;
}

QString HostUsage(const QString& ProgramName) {
    // Without an application object Qt cannot know the program's name and puts a placeholder there.
    QString text = THostParser().Parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype placeholder = text.indexOf(QLatin1String("<executable_name>"));
    // Only a placeholder on the first line, the usage line, is replaced. sizeof counts the closing
    // null of the literal, hence the minus one.
    if (placeholder >= 0 && placeholder < lineEnd)
        text.replace(placeholder, qsizetype(sizeof("<executable_name>") - 1), ProgramName);
    return text;
}

QString HostUsageError(const QString& Problem, const QString& ProgramName) {
    QString sentence = Problem.trimmed();
    while (sentence.endsWith(QLatin1Char('.')))
        sentence.chop(1);
    // Qt's "Unknown option 'x'." goes on in the middle of the sentence; "URL" would stay as it is.
    if (sentence.size() > 1 && sentence[0].isUpper() && sentence[1].isLower())
        sentence[0] = sentence[0].toLower();
    // Both texts go in with one arg call, so a "%2" that the user typed and the problem quotes is
    // not replaced by the program name.
    return QStringLiteral("%1; see %2 --help.").arg(sentence, ProgramName);
}
