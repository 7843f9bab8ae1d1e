// xch: shows exchange files, and exports, imports or compares them on a simulated register, without a
// window.

#include "emulator/SimulatedRegister.h"
#include "platform/NumberFormat.h"
#include "xch/XchRegisterCommands.h"
#include "xch/XchShow.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

namespace {

// The same status as a failed diff, so that 1 from a diff keeps its meaning of "something
// differs".
constexpr int UsageError = 2;

const char Usage[] =
    "usage: xch show [--decimal-separator C] FILE\n"
    "       xch export --state STATE [--model N] [--decimal-separator C] [--call-log LOG] FILE\n"
    "       xch import --state STATE [--model N] [--decimal-separator C] [--call-log LOG] FILE\n"
    "       xch diff --state STATE [--model N] [--decimal-separator C] [--call-log LOG] FILE\n"
    "       xch --help\n";

// Starts with a line break because main prints it straight after Usage. The default model comes
// from the constant, so the text follows a change of it.
std::string Help() {
    return "\n"
           "show    prints what an import of FILE would hand the driver, in that order:\n"
           "        V <purpose> <number>, C <purpose> <text>, P <record>, and a lone P closing a picture.\n"
           "export  writes every setting of the simulated register kept in STATE to FILE.\n"
           "import  writes every entry of FILE to the register kept in STATE and saves it.\n"
           "diff    reads each entry of FILE from the register kept in STATE, as an export reads it, and\n"
           "        prints those whose register value differs: V <purpose> <register> <file>,\n"
           "        C <purpose> \"<register>\" \"<file>\", P <entry> \"<register>\" \"<file>\" (- for "
           "none),\n"
           "        and S V|C <purpose> <code> or S P <code> for what the register would skip.\n"
           "        Exit status 0 when nothing differs, 1 when something does, 2 on failure.\n"
           "\n"
           "--state STATE           the register's state file; one that does not exist is a new register\n"
           "--model N               the model of a new register (default " +
           std::to_string(SimulatedRegister::DefaultModel) +
           ")\n"
           "--decimal-separator C   the decimal separator numbers are read and written with\n"
           "--call-log LOG          writes every driver call made on the register to LOG, one a line\n";
}

struct TArguments final {
    QString Command;
    QString StateFile;
    std::optional<int> Model;
    std::optional<char> DecimalSeparator;
    QString CallLogFile;
    QString File;
};

// Not derived from std::exception, so main needs a separate handler for it, the one that also
// prints the usage text.
struct TUsageError final {
    std::string Message;
};

// Moves i onto the value, and the loop's own increment then steps past it. With "--state" at index
// 2 and its value at 3, i comes back as 3 and parsing goes on at 4.
QString TakeValue(const QStringList& args, qsizetype& i) {
    if (i + 1 >= args.size())
        throw TUsageError{args[i].toStdString() + " needs a value"};
    return args[++i];
}

// Options may stand before, between or after the command and FILE, because the checks that depend
// on the command wait until the loop has seen every argument. The first free argument is the
// command and the second is FILE; a repeated option keeps its last value.
TArguments Parse(const QStringList& args) {
    TArguments parsed;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--state")) {
            parsed.StateFile = TakeValue(args, i);
        } else if (arg == QLatin1String("--model")) {
            const QString text = TakeValue(args, i);
            bool ok = false;
            const int model = text.toInt(&ok);
            const std::vector<int> known = SimulatedRegister::KnownModels();
            // The ok flag is tested besides the list because toInt gives 0 for text that is not a
            // number.
            if (!ok || std::find(known.begin(), known.end(), model) == known.end())
                throw TUsageError{"unknown model \"" + text.toStdString() + "\""};
            parsed.Model = model;
        } else if (arg == QLatin1String("--call-log")) {
            parsed.CallLogFile = TakeValue(args, i);
        } else if (arg == QLatin1String("--decimal-separator")) {
            const QString text = TakeValue(args, i);
            // Below 0x80 the UTF-16 unit and the char have the same value, so the conversion to
            // one char loses nothing.
            if (text.size() != 1 || text[0].unicode() >= 0x80)
                throw TUsageError{"the decimal separator must be one ASCII character"};
            parsed.DecimalSeparator = text[0].toLatin1();
        } else if (arg.startsWith(QLatin1String("--"))) {
            throw TUsageError{"unknown option " + arg.toStdString()};
        } else if (parsed.Command.isEmpty()) {
            parsed.Command = arg;
        } else if (parsed.File.isEmpty()) {
            parsed.File = arg;
        } else {
            throw TUsageError{"unexpected argument \"" + arg.toStdString() + "\""};
        }
    }
    // A new command that works on a register has to be added here as well as in Run; otherwise it
    // is rejected as unknown.
    const bool onRegister = parsed.Command == QLatin1String("export") ||
                            parsed.Command == QLatin1String("import") ||
                            parsed.Command == QLatin1String("diff");
    if (parsed.Command.isEmpty())
        throw TUsageError{"no command given"};
    if (!onRegister && parsed.Command != QLatin1String("show"))
        throw TUsageError{"unknown command \"" + parsed.Command.toStdString() + "\""};
    if (parsed.File.isEmpty())
        throw TUsageError{"no FILE given"};
    if (onRegister && parsed.StateFile.isEmpty())
        throw TUsageError{parsed.Command.toStdString() + " needs --state STATE"};
    // The decimal separator is missing from this check on purpose, since show accepts it too.
    if (!onRegister && (!parsed.StateFile.isEmpty() || parsed.Model || !parsed.CallLogFile.isEmpty()))
        throw TUsageError{"show takes no --state, --model or --call-log"};
    return parsed;
}

int Run(const TArguments& args) {
    // Set before any command runs, so that the numbers of the file are already read and written
    // with it.
    if (args.DecimalSeparator)
        SetDecimalSeparator(*args.DecimalSeparator);
    if (args.Command == QLatin1String("show"))
        return ShowExchangeFile(args.File, std::cout, std::cerr);
    // Without --model the default is filled in here, so the commands cannot tell a chosen model
    // from the default one.
    const TRegisterCommand command{args.StateFile, args.Model.value_or(SimulatedRegister::DefaultModel),
                                   args.File, args.CallLogFile};
    if (args.Command == QLatin1String("export"))
        return ExportCommand(command, std::cout, std::cerr);
    if (args.Command == QLatin1String("diff"))
        return DiffCommand(command, std::cout, std::cerr);
    // Import is what remains after Parse has let only four commands through. A command added to
    // Parse without a branch above would end up here and write to the register.
    return ImportCommand(command, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    // QCoreApplication::arguments() needs the application object, so it is created first.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Help wins wherever it stands: "xch diff --help" prints the text and returns 0, although
    // Parse would complain about the missing FILE.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::cout << Usage << Help();
        return 0;
    }
    try {
        return Run(Parse(args));
    } catch (const TUsageError& error) {
        std::cerr << "xch: " << error.Message << '\n' << Usage;
        return UsageError;
    } catch (const std::exception& error) {
        // The arguments were well formed here, so the usage text is left out.
        std::cerr << "xch: " << error.what() << '\n';
        return 1;
    }
}
