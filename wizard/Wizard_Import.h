#pragma once
// Import of an exchange file into the register: values, then captions, then status pictures.

#include "platform/automation/OleVariant.h"
#include "wizard/Wizard_ExchangeDriver.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <QString>

class TExchangeFileDialogs;
class TExchangeProgress;

// The operator picks the file; false when the dialog was cancelled. A file that ReadImportFile refuses
// raises before any driver call; a driver failure raises with what was written before it left in the
// register.
bool ImportSettings(OleVariant& Driver);
bool ImportSettings(OleVariant& Driver, TExchangeFileDialogs& Dialogs);

// The entries of FileName ready for the driver. Raises Exception naming the file when it does not
// exist, cannot be read or holds no entry of "Values", "Captions" or "Pictures", and EConvertError
// naming the first entry that does not convert.
TImportEntries ReadImportFile(const QString& FileName);

// Hands every entry to the register, values first, then captions, then status pictures.
TExchangeSummary ImportEntries(OleVariant& Driver, const TImportEntries& Entries,
                               TExchangeProgress& Progress);

// ReadImportFile, then ImportEntries.
TExchangeSummary ImportFromFile(OleVariant& Driver, const QString& FileName, TExchangeProgress& Progress);
