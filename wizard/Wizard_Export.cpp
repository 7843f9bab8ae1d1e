#include "wizard/Wizard_Export.h"

#include "platform/IniFile.h"
#include "platform/automation/Automation.h"
#include "wizard/Wizard_ExchangeDialogs.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_ExchangeProgress.h"

#include <cstdio>
#include <string>

namespace {

constexpr int ExtPurposeBase = 256;
constexpr int PictureReportType = 21;
// Model codes (the driver's model minus 24, as a byte) of registers that keep no status pictures.
constexpr int ModelCodesWithoutPictures[] = {80};

int GetInt(const OleVariant& Driver, std::u16string_view Member) {
    return GetProperty(Driver, Member).ToInt();
}

AnsiString Decimal(int Number) {
    return std::to_string(Number);
}

AnsiString FormatNumbers(const char* Format, int A, int B, int C) {
    char text[64];
    std::snprintf(text, sizeof text, Format, A, B, C);
    return text;
}

void WriteHeader(OleVariant& Driver, TIniFile& Ini) {
    const auto write = [&](std::string_view key, const AnsiString& value) {
        Ini.WriteString(ExchangeSectionECR, key, value);
    };
    write(ExchangeKeyModelNumber, Decimal(GetInt(Driver, u"Model")));
    write(ExchangeKeyModelDescription, GetAnsiProperty(Driver, u"UDescription"));
    write(ExchangeKeySerialNumber, GetAnsiProperty(Driver, u"SerialNumber"));
    const AnsiString romVersion = GetAnsiProperty(Driver, u"ROMVersion");
    write(ExchangeKeyVersion, romVersion + '.' + Decimal(GetInt(Driver, u"UBuild")));
    write(ExchangeKeyCodePage, Decimal(GetInt(Driver, u"UCodePage")));
    write(ExchangeKeyFiscal, GetProperty(Driver, u"Fiscal").ToBool() ? "Yes" : "No");
    const int day = GetInt(Driver, u"Day");
    const int month = GetInt(Driver, u"Month");
    write(ExchangeKeyDate, FormatNumbers("%.2d.%.2d.%.4d", day, month, GetInt(Driver, u"Year")));
    const int hour = GetInt(Driver, u"Hour");
    const int minute = GetInt(Driver, u"Minute");
    write(ExchangeKeyTime, FormatNumbers("%.2d:%.2d:%.2d", hour, minute, GetInt(Driver, u"Second")));
}

// True when the register answered; false when it lacks the purpose.
bool Answered(OleVariant& Driver, std::u16string_view Method, TExchangeSummary& Summary) {
    const int code = CallCode(Driver, Method);
    if (code == 0)
        return true;
    if (!IsExportSkipCode(code))
        RaiseResultDescription(Driver);
    ++Summary.Skipped;
    return false;
}

void ExportValues(OleVariant& Driver, const TSettingsSelection& Selection, TIniFile& Ini,
                  TExchangeProgress& Progress, TExchangeSummary& Summary) {
    for (int purpose = 0; purpose <= LastValuePurpose; ++purpose) {
        const bool asked =
            Selection.AllSelected ||
            (purpose < ExtPurposeBase ? Selection.ValuePurposes.test(purpose)
                                      : Selection.ExtValuePurposes.test(purpose - ExtPurposeBase));
        if (asked) {
            PutProperty(Driver, u"ValuePurpose", purpose);
            if (Answered(Driver, u"GetValue", Summary)) {
                WriteValueEntry(Ini, purpose, GetProperty(Driver, u"Value").ToDouble());
                ++Summary.Written;
            }
        }
        Progress.Step();
    }
}

void ExportCaptions(OleVariant& Driver, const TSettingsSelection& Selection, TIniFile& Ini,
                    TExchangeProgress& Progress, TExchangeSummary& Summary) {
    for (int purpose = 0; purpose <= LastCaptionPurpose; ++purpose) {
        // The access password never goes into a file, whatever a selection holds.
        const bool never = IsNeverExportedCaption(purpose);
        const bool asked = !never && (Selection.AllSelected ||
                                      (purpose < ExtPurposeBase
                                           ? Selection.CaptionPurposes.test(purpose)
                                           : Selection.ExtCaptionPurposes.test(purpose - ExtPurposeBase)));
        if (asked) {
            PutProperty(Driver, u"CaptionPurpose", purpose);
            if (Answered(Driver, u"GetCaption", Summary)) {
                WriteCaptionEntry(Ini, purpose, GetAnsiProperty(Driver, u"Caption"));
                ++Summary.Written;
            }
        }
        Progress.Step();
    }
}

// Reads the records of the picture opened with BeginReport.
void ExportPictureRecords(OleVariant& Driver, int Picture, TPictureWriter& Pictures) {
    while (CallCode(Driver, u"GetRecord") == 0)
        Pictures.Record(Picture, GetAnsiProperty(Driver, u"InboundStream"));
    const int code = GetInt(Driver, u"ResultCode");
    if (code != ResultNoMoreItems && code != 0)
        RaiseResultDescription(Driver);
    Pictures.End(Picture, code == ResultNoMoreItems);
}

} // namespace

bool IsNeverExportedCaption(int Purpose) {
    constexpr int AccessPasswordCaption = 121;
    constexpr int UnexportedCaption = 249;
    return Purpose == AccessPasswordCaption || Purpose == UnexportedCaption;
}

bool ShowsPictureGroups(int Model) {
    const int code = ((Model - 24) % 256 + 256) % 256;
    for (int without : ModelCodesWithoutPictures)
        if (code <= 111 && code == without)
            return false;
    return true;
}

TSettingsSelection FullSelection() {
    TSettingsSelection selection;
    selection.AllSelected = true;
    return selection;
}

int ExportStatusPictures(OleVariant& Driver, TIniFile& Ini) {
    if (CallCode(Driver, u"GetStatusPictureArray") != 0) {
        if (GetInt(Driver, u"ResultCode") == ResultNotSupported)
            return 0;
        RaiseResultDescription(Driver);
    }
    const int count = GetInt(Driver, u"PictureNumber");
    TPictureWriter pictures(Ini);
    try {
        for (int picture = 1; picture <= count; ++picture) {
            PutProperty(Driver, u"PictureNumber", picture);
            PutProperty(Driver, u"ReportType", PictureReportType);
            PutProperty(Driver, u"ShowProgress", false);
            CallChecked(Driver, u"BeginReport");
            ExportPictureRecords(Driver, picture, pictures);
            CallChecked(Driver, u"EndReport");
        }
    } catch (...) {
        // The driver's report output is released in any case; the first failure is the one reported.
        try {
            CallCode(Driver, u"ClearOutput");
        } catch (...) {
        }
        throw;
    }
    CallCode(Driver, u"ClearOutput");
    return pictures.Written();
}

TExchangeSummary ExportToFile(OleVariant& Driver, const TSettingsSelection& Selection,
                              const QString& FileName, TExchangeProgress& Progress) {
    Progress.Begin(ExportStepCount, QStringLiteral("Экспорт настроек"));
    // Built in memory and saved whole at the end, so a failed export leaves the previous file as it was.
    TIniFile ini;
    TExchangeSummary summary;
    WriteHeader(Driver, ini);
    ExportValues(Driver, Selection, ini, Progress, summary);
    ExportCaptions(Driver, Selection, ini, Progress, summary);
    if (Selection.AllSelected) {
        summary.Written += ExportStatusPictures(Driver, ini);
    } else {
        if (Selection.PictureKinds.test(StatusPictureKind))
            summary.Written += ExportStatusPictures(Driver, ini);
        Progress.Step();
    }
    ini.Save(FileName);
    return summary;
}

bool ExportSettings(OleVariant& Driver, const RSettingNode* Nodes, int HighIndex,
                    TExchangeFileDialogs& Dialogs) {
    const bool showPictureGroups = ShowsPictureGroups(GetInt(Driver, u"Model"));
    TSettingsSelection selection;
    if (!SelectSettings(Nodes, HighIndex, showPictureGroups, selection))
        return false;
    const QString fileName = Dialogs.AskExportFileName();
    if (fileName.isEmpty())
        return false;
    TExchangeProgressWindow progress;
    ExportToFile(Driver, selection, fileName, progress);
    return true;
}

bool ExportSettings(OleVariant& Driver, const RSettingNode* Nodes, int HighIndex) {
    TStandardExchangeFileDialogs dialogs;
    return ExportSettings(Driver, Nodes, HighIndex, dialogs);
}
