#pragma once
// The register family's models and the factory settings each comes with.

#include "emulator/RegisterSettings.h"

#include <vector>

// 101: 8-character password, no value 253, no payment names 7 to 9, payment name 2 read-only.
// 102: everything the wizard's pages show.
// 104: 4-character password, no status pictures; while the shift is open (a new register's is closed)
//      it refuses its line spacing (-3837) and answers -3905 for cliche line 10.
std::vector<int> KnownModels();
bool IsKnownModel(int model);

// Raises Exception for a model the family does not have.
RegisterSettings FactorySettings(int model);
