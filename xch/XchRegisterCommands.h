#pragma once
// "xch export" and "xch import": the wizard's exchange, without dialogs, on a simulated register kept
// in a state file.

#include <QString>
#include <ostream>

struct TRegisterCommand final {
    QString StateFile;
    int Model = 0; // for a state file that does not exist yet
    QString ExchangeFile;
};

// Both print a one-line summary to Out and return 0; on failure they print the message to Err and
// return 1.
int ExportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err);
int ImportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err);
