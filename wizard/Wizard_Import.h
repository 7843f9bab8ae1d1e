#pragma once
// Import of an exchange file into the register: values, then captions, then status pictures.

#include "platform/automation/OleVariant.h"
#include "wizard/Wizard_ExchangeDriver.h"

#include <QString>

class TExchangeFileDialogs;
class TExchangeProgress;

// The operator picks the file; false when the dialog was cancelled. A driver failure or an entry that
// does not convert raises, with what was written before it left in the register.
bool ImportSettings(OleVariant& Driver);
bool ImportSettings(OleVariant& Driver, TExchangeFileDialogs& Dialogs);

// Hands every entry of FileName to the register. A name that does not exist imports nothing; a file that
// exists but cannot be read raises before anything reaches the register.
TExchangeSummary ImportFromFile(OleVariant& Driver, const QString& FileName, TExchangeProgress& Progress);
