#include "xch/XchRegisterCommands.h"

#include "emulator/SimulatedRegister.h"
#include "wizard/Wizard_ExchangeProgress.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"

#include <QFileInfo>
#include <exception>

namespace {

ComPtr<SimulatedRegister> OpenRegister(const TRegisterCommand& Command) {
    if (QFileInfo::exists(Command.StateFile))
        return SimulatedRegister::LoadState(Command.StateFile);
    return SimulatedRegister::Create(Command.Model);
}

void PrintSummary(std::ostream& Out, const char* Verb, const char* Preposition, const QString& FileName,
                  const TExchangeSummary& Summary) {
    Out << Verb << ' ' << Summary.Written << " entries " << Preposition << ' ' << FileName.toStdString()
        << ", " << Summary.Skipped << " skipped\n";
}

} // namespace

int ExportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err) {
    try {
        const ComPtr<SimulatedRegister> device = OpenRegister(Command);
        OleVariant driver = device->AsVariant();
        TNoExchangeProgress progress;
        PrintSummary(Out, "exported", "to", Command.ExchangeFile,
                     ExportToFile(driver, FullSelection(), Command.ExchangeFile, progress));
        return 0;
    } catch (const std::exception& error) {
        Err << "xch: " << error.what() << '\n';
        return 1;
    }
}

int ImportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err) {
    try {
        const ComPtr<SimulatedRegister> device = OpenRegister(Command);
        OleVariant driver = device->AsVariant();
        TNoExchangeProgress progress;
        try {
            PrintSummary(Out, "imported", "from", Command.ExchangeFile,
                         ImportFromFile(driver, Command.ExchangeFile, progress));
        } catch (...) {
            // What reached the register before the failure stays there, as on a real register.
            device->SaveState(Command.StateFile);
            throw;
        }
        device->SaveState(Command.StateFile);
        return 0;
    } catch (const std::exception& error) {
        Err << "xch: " << error.what() << '\n';
        return 1;
    }
}
