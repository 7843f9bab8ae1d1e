#pragma once
// Export of the register's header data, settings and status pictures to an exchange file.

#include "platform/automation/OleVariant.h"
#include "wizard/Wizard_ExchangeDriver.h"
#include "wizard/Wizard_SelectSettings.h"

#include <QString>

class TExchangeFileDialogs;
class TExchangeProgress;
class TIniFile;

// 347 value purposes, 303 caption purposes and one picture kind, each one step.
inline constexpr int ExportStepCount = 651;
inline constexpr int LastValuePurpose = 346;
inline constexpr int LastCaptionPurpose = 302;

// The operator picks the groups and the file; false when either dialog was cancelled. A driver failure
// raises its description and leaves any previous file as it was.
bool ExportSettings(OleVariant& Driver, const RSettingNode* Nodes, int HighIndex);
bool ExportSettings(OleVariant& Driver, const RSettingNode* Nodes, int HighIndex,
                    TExchangeFileDialogs& Dialogs);

// Caption purposes an export never reads: the register's access password, and 249.
bool IsNeverExportedCaption(int Purpose);

// Whether the selection dialog offers groups of status pictures for the driver's model code.
bool ShowsPictureGroups(int Model);

// Everything the register has, as the selection with every group checked stands for.
TSettingsSelection FullSelection();

// Reads the register and replaces FileName with the exchange file once it is complete. A setting the
// file cannot carry stops it as a driver failure does, naming the purpose or picture.
TExchangeSummary ExportToFile(OleVariant& Driver, const TSettingsSelection& Selection,
                              const QString& FileName, TExchangeProgress& Progress);

// Appends the register's status pictures to "Pictures"; returns the entries written.
int ExportStatusPictures(OleVariant& Driver, TIniFile& Ini);
