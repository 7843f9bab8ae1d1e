#pragma once
// The simulated register that the host hands to the wizard, kept in a state file between runs.

#include "emulator/SimulatedRegister.h"

#include <QString>
#include <optional>

// register-<model>.json in the user's data folder.
QString DefaultStateFile(int Model);

// The register saved in FileName, or a new one of the model when there is no such file yet. Raises
// Exception, in Russian and naming the file and the place in it, when the file exists but cannot be
// read, is no state file, or holds another model than the one asked for.
ComPtr<SimulatedRegister> OpenRegister(const QString& FileName, std::optional<int> Model);

// Creates the folder when needed; raises Exception naming the file on failure.
void SaveRegister(const SimulatedRegister& Register, const QString& FileName);
