#pragma once
// "xch diff": the entries of an exchange file that an import would change on a register.

#include "platform/automation/OleVariant.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <ostream>

// Reads each purpose of Entries from the register as an export reads it, and nothing that writes.
// Prints one line per entry whose register value differs from the file ("V purpose register file",
// "C purpose "register" "file"", "P entry "register" "file"", '-' for a side without the entry) and
// one per entry the register would skip ("S V purpose code", "S C purpose code", "S P code"). True
// when something differs; a driver failure outside the skip codes raises.
bool PrintDifferences(OleVariant& Driver, const TImportEntries& Entries, std::ostream& Out);
