/*
 * Plays a register driver in memory. Puts only fill working fields; a call then checks those
 * fields against the settings, moves data between the two and leaves a result code with its
 * description. Pictures are read as BeginReport, GetRecord until NoMoreItems, EndReport, and added
 * as BeginAdd, SetRecord per record, EndAdd. Both sequences keep their progress in optional
 * members, whose presence means that the sequence is open.
 */
#include "emulator/RegisterDevice.h"

#include "emulator/ResultCodes.h"

namespace {

// BeginReport accepts only this ReportType and BeginAdd only the RecordType below; other numbers
// answer InvalidValue.
constexpr int PictureReport = 21;
constexpr int PictureRecord = 3;

// Returns a pointer into the table, or null when the purpose lies outside it: a table of 10
// entries accepts 0 to 9. For a const table the pointer is const too, so reads and writes share
// this one lookup.
template <class Table> auto* Find(Table& table, int purpose) {
    return purpose >= 0 && purpose < static_cast<int>(table.size()) ? &table[purpose] : nullptr;
}

// Takes string variants as they are and converts other types, so a number put into a text member
// is stored as its text.
WideString ToText(const OleVariant& value) {
    if (value.Type() == VarType::String || value.Type() == VarType::StringRef)
        return value.StringValue();
    return value.ToString();
}

} // namespace

RegisterDevice::RegisterDevice(RegisterSettings settings) : FSettings(std::move(settings)) {}

// Reading a member leaves the result code and description alone, so a caller can fetch both after
// a failed call.
OleVariant RegisterDevice::Get(Member member) const {
    const RegisterHeader& header = FSettings.Header;
    switch (member) {
    case Member::ValuePurpose:
        return FValuePurpose;
    case Member::Value:
        return FValue;
    case Member::CaptionPurpose:
        return FCaptionPurpose;
    case Member::MaxCaptionLength:
        return FMaxCaptionLength;
    case Member::Caption:
        return FCaption;
    case Member::ResultDescription:
        return FResultDescription;
    case Member::ResultCode:
        return FResultCode;
    case Member::Mode:
        return FMode;
    case Member::CaptionTable:
        return FCaptionTable;
    case Member::Model:
        return header.Model;
    case Member::UDescription:
        return header.Description;
    case Member::SerialNumber:
        return header.SerialNumber;
    case Member::ROMVersion:
        return header.ROMVersion;
    case Member::UBuild:
        return header.Build;
    case Member::UCodePage:
        return header.CodePage;
    case Member::Fiscal:
        return header.Fiscal;
    case Member::Day:
        // The date and time members each ask the clock anew; with a fixed clock, parts read one
        // after another agree.
        return Now().date().day();
    case Member::Month:
        return Now().date().month();
    case Member::Year:
        return Now().date().year();
    case Member::Hour:
        return Now().time().hour();
    case Member::Minute:
        return Now().time().minute();
    case Member::Second:
        return Now().time().second();
    case Member::PictureNumber:
        return FPictureNumber;
    case Member::ReportType:
        return FReportType;
    case Member::ShowProgress:
        return FShowProgress;
    case Member::InboundStream:
        return FInboundStream;
    case Member::RecordType:
        return FRecordType;
    case Member::OutboundStream:
        return FOutboundStream;
    // Members without a readable value answer an empty variant.
    default:
        return {};
    }
}

// Nothing is checked against the settings here. A value out of range or a text too long is
// accepted and refused only by SetValue or SetCaption.
void RegisterDevice::Put(Member member, const OleVariant& value) {
    switch (member) {
    case Member::ValuePurpose:
        FValuePurpose = value.ToInt();
        break;
    case Member::Value:
        FValue = value.ToDouble();
        break;
    case Member::CaptionPurpose:
        FCaptionPurpose = value.ToInt();
        break;
    case Member::Caption:
        FCaption = ToText(value);
        break;
    case Member::Mode:
        // Only a request: the active mode changes when SetMode is called.
        FMode = value.ToInt();
        break;
    case Member::CaptionTable:
        FCaptionTable = value.ToInt();
        break;
    case Member::PictureNumber:
        FPictureNumber = value.ToInt();
        break;
    case Member::ReportType:
        FReportType = value.ToInt();
        break;
    case Member::ShowProgress:
        FShowProgress = value.ToBool();
        break;
    case Member::RecordType:
        FRecordType = value.ToInt();
        break;
    case Member::OutboundStream:
        FOutboundStream = ToText(value);
        break;
    // A put to a member that cannot be written, such as Model, is ignored and leaves the result
    // code unchanged.
    default:
        break;
    }
}

// Each branch ends in Finish, so ResultCode and ResultDescription describe the latest call,
// unknown members included.
int RegisterDevice::Call(Member member) {
    switch (member) {
    case Member::GetValue:
        return GetValue();
    case Member::SetValue:
        return SetValue();
    case Member::GetCaption:
        return GetCaption();
    case Member::SetCaption:
        return SetCaption();
    case Member::ResetMode:
        // Clears the requested mode as well, so a SetMode right afterwards activates 0 and not the
        // old request.
        FMode = 0;
        FActiveMode = 0;
        return Finish(ResultCodes::Success);
    case Member::SetMode:
        FActiveMode = FMode;
        return Finish(ResultCodes::Success);
    case Member::GetStatusPictureArray:
        return GetStatusPictureArray();
    case Member::BeginReport:
        return BeginReport();
    case Member::GetRecord:
        return GetRecord();
    case Member::EndReport:
        return EndReport();
    case Member::ClearOutput:
        return ClearOutput();
    case Member::ClearPictureArray:
        return ClearPictureArray();
    case Member::BeginAdd:
        return BeginAdd();
    case Member::SetRecord:
        return SetRecord();
    case Member::EndAdd:
        return EndAdd();
    default:
        return Finish(ResultCodes::NotSupported);
    }
}

// Returns the code it was given, so that a caller can record the failure and return it in one
// statement.
int RegisterDevice::Fail(int code, const QString& description) {
    FResultCode = code;
    FResultDescription = description.toStdU16String();
    return code;
}

int RegisterDevice::Finish(int code) {
    if (code != ResultCodes::Success)
        return Fail(code, ResultCodes::Description(code));
    FResultCode = code;
    // Without this the description of an earlier failure would still be readable after a success.
    FResultDescription.clear();
    return code;
}

QDateTime RegisterDevice::Now() const {
    return FFixedClock ? *FFixedClock : QDateTime::currentDateTime();
}

// The code that blocks a setting at this moment, or 0 when it is usable. The setting's own code
// wins; the open-shift code counts only when there is none. With Support 0 and ShiftOpenSupport
// -12 the answer is 0 while the shift is closed and -12 while it is open; with Support -6 it is -6
// in both cases.
template <class Setting> int RegisterDevice::SupportNow(const Setting& setting) const {
    return FSettings.ShiftOpen && setting.Support == 0 ? setting.ShiftOpenSupport : setting.Support;
}

int RegisterDevice::GetValue() {
    const ValueSetting* setting = Find(FSettings.Values, FValuePurpose);
    if (!setting)
        return Finish(ResultCodes::WrongTable);
    if (const int support = SupportNow(*setting); support != 0)
        return Finish(support);
    // Reached only on success, so after a failed call Value still gives the earlier number.
    FValue = setting->Value;
    return Finish(ResultCodes::Success);
}

// The checks run from purpose to support, write permission and range, and the first that fails
// gives the code. The stored value changes only when all of them pass.
int RegisterDevice::SetValue() {
    ValueSetting* setting = Find(FSettings.Values, FValuePurpose);
    if (!setting)
        return Finish(ResultCodes::WrongTable);
    if (const int support = SupportNow(*setting); support != 0)
        return Finish(support);
    if (setting->ReadOnly)
        return Finish(ResultCodes::ReadOnly);
    if (!setting->Range.Accepts(FValue))
        return Finish(ResultCodes::InvalidValue);
    setting->Value = FValue;
    return Finish(ResultCodes::Success);
}

int RegisterDevice::GetCaption() {
    const CaptionSetting* setting = Find(FSettings.Captions, FCaptionPurpose);
    if (!setting)
        return Finish(ResultCodes::WrongTable);
    if (const int support = SupportNow(*setting); support != 0)
        return Finish(support);
    FCaption = setting->Text;
    // The limit goes out together with the text. It stays until the next successful GetCaption,
    // since GetValue does not touch it.
    FMaxCaptionLength = setting->MaxLength;
    return Finish(ResultCodes::Success);
}

int RegisterDevice::SetCaption() {
    CaptionSetting* setting = Find(FSettings.Captions, FCaptionPurpose);
    if (!setting)
        return Finish(ResultCodes::WrongTable);
    // A text the register cannot read back in its format is not one it takes either.
    if (SupportNow(*setting) == ResultCodes::WrongFormat)
        return Finish(ResultCodes::NotSupported);
    // Has to follow the WrongFormat case, because that code is not zero either and would be
    // returned here unchanged.
    if (const int support = SupportNow(*setting); support != 0)
        return Finish(support);
    if (setting->ReadOnly)
        return Finish(ResultCodes::ReadOnly);
    // The length counts UTF-16 units and the limit itself is allowed: with a MaxLength of 40, 40
    // units pass and 41 are refused.
    if (static_cast<int>(FCaption.size()) > setting->MaxLength)
        return Finish(ResultCodes::InvalidValue);
    setting->Text = FCaption;
    return Finish(ResultCodes::Success);
}

int RegisterDevice::GetStatusPictureArray() {
    if (!FSettings.PicturesSupported)
        return Finish(ResultCodes::NotSupported);
    // The count is delivered in the same field that selects a picture for BeginReport, so the
    // caller has to put a number again before opening one. Left alone after a count of 3, it would
    // select the third picture; a count of 0 makes BeginReport refuse.
    FPictureNumber = static_cast<int>(FSettings.Pictures.size());
    return Finish(ResultCodes::Success);
}

int RegisterDevice::BeginReport() {
    if (!FSettings.PicturesSupported)
        return Finish(ResultCodes::NotSupported);
    if (FReportType != PictureReport || FPictureNumber < 1 ||
        FPictureNumber > static_cast<int>(FSettings.Pictures.size()))
        return Finish(ResultCodes::InvalidValue);
    // Picture numbers start at 1, so number 1 becomes index 0. The index is kept apart from
    // PictureNumber, which may change while the report is open. Beginning again during an open
    // report restarts at the first record of the picture now selected.
    FReportPicture = static_cast<std::size_t>(FPictureNumber - 1);
    FReportRecord = 0;
    return Finish(ResultCodes::Success);
}

int RegisterDevice::GetRecord() {
    if (!FReportPicture)
        return Finish(ResultCodes::ReportNotOpen);
    // The index stays valid while the report is open: adding pictures only appends, and
    // ClearPictureArray closes the report.
    const StatusPicture& picture = FSettings.Pictures[*FReportPicture];
    // The normal end of the reading loop. A picture with two records answers this on the third
    // call; InboundStream keeps the last record, and the report stays open until EndReport.
    if (FReportRecord >= picture.size())
        return Finish(ResultCodes::NoMoreItems);
    FInboundStream = picture[FReportRecord++];
    return Finish(ResultCodes::Success);
}

int RegisterDevice::EndReport() {
    if (!FReportPicture)
        return Finish(ResultCodes::ReportNotOpen);
    FReportPicture.reset();
    return Finish(ResultCodes::Success);
}

// Brings both picture sequences back to their closed state, whether or not one was open. Stored
// pictures and modes are kept, and there is no check for picture support.
int RegisterDevice::ClearOutput() {
    // A picture that was begun but never ended is dropped, as the register drops an unfinished job.
    FReportPicture.reset();
    FAddedPicture.reset();
    FInboundStream.clear();
    FOutboundStream.clear();
    return Finish(ResultCodes::Success);
}

int RegisterDevice::ClearPictureArray() {
    if (!FSettings.PicturesSupported)
        return Finish(ResultCodes::NotSupported);
    FSettings.Pictures.clear();
    // An open report would otherwise hold an index into the emptied list. A picture being added is
    // kept and becomes number 1 when EndAdd stores it.
    FReportPicture.reset();
    return Finish(ResultCodes::Success);
}

int RegisterDevice::BeginAdd() {
    if (!FSettings.PicturesSupported)
        return Finish(ResultCodes::NotSupported);
    if (FRecordType != PictureRecord)
        return Finish(ResultCodes::InvalidValue);
    // A second begin is refused and keeps the records collected so far, whereas BeginReport simply
    // restarts.
    if (FAddedPicture)
        return Finish(ResultCodes::PictureAlreadyOpen);
    FAddedPicture.emplace();
    return Finish(ResultCodes::Success);
}

int RegisterDevice::SetRecord() {
    if (!FAddedPicture)
        return Finish(ResultCodes::PictureNotOpen);
    // Stores a copy, so OutboundStream keeps its text and another call without a new put appends
    // the same record again.
    FAddedPicture->push_back(FOutboundStream);
    return Finish(ResultCodes::Success);
}

int RegisterDevice::EndAdd() {
    if (!FAddedPicture)
        return Finish(ResultCodes::PictureNotOpen);
    // Only now does the picture become visible to counting and reports. It goes to the end, so its
    // number equals the new count. One without records is stored as well, and its first GetRecord
    // answers NoMoreItems.
    FSettings.Pictures.push_back(std::move(*FAddedPicture));
    // Moving the contents out leaves the optional filled, and without the reset the next BeginAdd
    // would answer PictureAlreadyOpen.
    FAddedPicture.reset();
    return Finish(ResultCodes::Success);
}
