#pragma once
// The file in which a host keeps a register's settings between runs (JSON).

#include "emulator/RegisterSettings.h"

#include <QString>

// Atomic: the old file stays whole until the new one is complete. Raises Exception naming the file.
void SaveRegisterState(const RegisterSettings& settings, const QString& fileName);
// The model's factory settings overlaid with the file's. Raises Exception naming the file when it
// cannot be read or is not a state file; never writes the file.
RegisterSettings LoadRegisterState(const QString& fileName);
