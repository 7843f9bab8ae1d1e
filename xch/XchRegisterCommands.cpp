/*
 * Carries out export, import and diff on a simulated register and turns each outcome into an exit
 * status. Import and diff read the exchange file first and open the register only when that
 * succeeded. OnRegister then opens the register, hands it to the command's lambda, writes the call
 * log and reports failures. Only import saves the register's state.
 */
#include "xch/XchRegisterCommands.h"

#include "emulator/SimulatedRegister.h"
#include "platform/Exception.h"
#include "wizard/Wizard_ExchangeProgress.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"
#include "xch/XchDiff.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

namespace {

// Differs from the 1 with which a diff reports differences.
constexpr int DiffFailure = 2;

// Command.Model matters only for a new register; with an existing state file it is ignored.
ComPtr<SimulatedRegister> OpenRegister(const TRegisterCommand& Command) {
    if (QFileInfo::exists(Command.StateFile))
        return SimulatedRegister::LoadState(Command.StateFile);
    return SimulatedRegister::Create(Command.Model);
}

void WriteCallLog(const TRegisterCommand& Command, const SimulatedRegister& Device) {
    if (Command.CallLogFile.isEmpty())
        return;
    QFile file(Command.CallLogFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Не удалось записать файл \"%1\": %2")
                            .arg(Command.CallLogFile, file.errorString()));
    // The log was opened with Truncate, so it holds the calls of this run alone.
    for (const std::string& line : Device.CallLog())
        file.write((line + '\n').c_str());
}

// Runs Work on the register of Command; its call log is written also when Work fails. A failure prints
// its message to Err and gives FailureCode.
template <class Work>
int OnRegister(const TRegisterCommand& Command, std::ostream& Err, int FailureCode, Work&& work) {
    // The two try blocks have separate jobs: the inner one needs the device still alive to write
    // its log, and the outer one also covers a register that fails to open.
    try {
        const ComPtr<SimulatedRegister> device = OpenRegister(Command);
        OleVariant driver = device->AsVariant();
        int code = FailureCode;
        try {
            code = work(*device, driver);
        } catch (...) {
            WriteCallLog(Command, *device);
            // Passes the failure on to the outer handler, which prints it and returns FailureCode.
            throw;
        }
        WriteCallLog(Command, *device);
        return code;
    } catch (const std::exception& error) {
        Err << "xch: " << error.what() << '\n';
        return FailureCode;
    }
}

void PrintSummary(std::ostream& Out, const char* Verb, const char* Preposition, const QString& FileName,
                  const TExchangeSummary& Summary) {
    // With 12 written and 3 skipped, an export to a.ini prints "exported 12 entries to a.ini, 3
    // skipped".
    Out << Verb << ' ' << Summary.Written << " entries " << Preposition << ' ' << FileName.toStdString()
        << ", " << Summary.Skipped << " skipped\n";
}

// The entries of the command's file, or nothing with the reason on Err.
std::optional<TImportEntries> ReadEntries(const TRegisterCommand& Command, std::ostream& Err) {
    try {
        return ReadImportFile(Command.ExchangeFile);
    } catch (const std::exception& error) {
        Err << "xch: " << error.what() << '\n';
        return std::nullopt;
    }
}

} // namespace

int ExportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err) {
    return OnRegister(Command, Err, 1, [&](SimulatedRegister&, OleVariant& driver) {
        TNoExchangeProgress progress;
        // The summary is printed only once the export has returned, so a failed one leaves just
        // the message on Err.
        PrintSummary(Out, "exported", "to", Command.ExchangeFile,
                     ExportToFile(driver, FullSelection(), Command.ExchangeFile, progress));
        return 0;
    });
}

int ImportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err) {
    // A file that is refused reaches no register: the state file stays as it was, or absent.
    const std::optional<TImportEntries> entries = ReadEntries(Command, Err);
    if (!entries)
        return 1;
    return OnRegister(Command, Err, 1, [&](SimulatedRegister& device, OleVariant& driver) {
        TNoExchangeProgress progress;
        try {
            PrintSummary(Out, "imported", "from", Command.ExchangeFile,
                         ImportEntries(driver, *entries, progress));
        } catch (...) {
            // What reached the register before the failure stays there, as on a real register.
            device.SaveState(Command.StateFile);
            throw;
        }
        // Saving comes after the summary; if it throws, the command still returns 1 although the
        // summary is already out.
        device.SaveState(Command.StateFile);
        return 0;
    });
}

int DiffCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err) {
    const std::optional<TImportEntries> entries = ReadEntries(Command, Err);
    if (!entries)
        return DiffFailure;
    return OnRegister(Command, Err, DiffFailure, [&](SimulatedRegister&, OleVariant& driver) {
        // Entries the register skips do not count as differences, so a diff that prints only S
        // lines returns 0.
        return PrintDifferences(driver, *entries, Out) ? 1 : 0;
    });
}
