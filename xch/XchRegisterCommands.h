#pragma once
// "xch export", "xch import" and "xch diff": the wizard's exchange, without dialogs, on a simulated
// register kept in a state file.

#include <QString>
#include <ostream>

struct TRegisterCommand final {
    QString StateFile;
    int Model = 0; // for a state file that does not exist yet
    QString ExchangeFile;
    QString CallLogFile; // when not empty, receives the register's call log, one access a line
};

// Both print a one-line summary to Out and return 0; on failure they print the message to Err and
// return 1. A file that import refuses leaves the state file as it was.
int ExportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err);
int ImportCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err);

// Prints the differences between the register and the file; returns 0 when nothing differs, 1 when
// something does, and 2 on failure, with the message on Err. Never writes the state file.
int DiffCommand(const TRegisterCommand& Command, std::ostream& Out, std::ostream& Err);
