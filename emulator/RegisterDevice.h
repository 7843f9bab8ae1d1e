#pragma once
// The register itself, without the automation face: its settings, the driver's working properties and
// the methods, each answering a result code and leaving it in ResultCode and ResultDescription.

#include "emulator/RegisterMembers.h"
#include "emulator/RegisterSettings.h"
#include "platform/automation/OleVariant.h"

#include <QDateTime>
#include <optional>

class RegisterDevice final {
public:
    explicit RegisterDevice(RegisterSettings settings);

    // member is a property.
    OleVariant Get(Member member) const;
    // member is a writable property; raises EVariantError when the value does not convert to its type.
    void Put(Member member, const OleVariant& value);
    // member is a method.
    int Call(Member member);
    // A method failure that a test planned: the method does nothing but answer the code.
    int Fail(int code, const QString& description);

    RegisterSettings& Settings() { return FSettings; }
    const RegisterSettings& Settings() const { return FSettings; }
    // The mode the last SetMode entered (0 after ResetMode).
    int ActiveMode() const { return FActiveMode; }
    // Day to Second come from this moment instead of the clock.
    void FixClock(const QDateTime& moment) { FFixedClock = moment; }

private:
    int Finish(int code);
    // The setting's support as the register's state has it now.
    template <class Setting> int SupportNow(const Setting& setting) const;
    QDateTime Now() const;

    int GetValue();
    int SetValue();
    int GetCaption();
    int SetCaption();
    int GetStatusPictureArray();
    int BeginReport();
    int GetRecord();
    int EndReport();
    int ClearOutput();
    int ClearPictureArray();
    int BeginAdd();
    int SetRecord();
    int EndAdd();

    RegisterSettings FSettings;
    std::optional<QDateTime> FFixedClock;

    int FResultCode = 0;
    WideString FResultDescription;
    int FValuePurpose = 0;
    double FValue = 0;
    int FCaptionPurpose = 0;
    WideString FCaption;
    int FMaxCaptionLength = 0;
    int FMode = 0;
    int FActiveMode = 0;
    int FCaptionTable = 0;

    int FPictureNumber = 0;
    int FReportType = 0;
    bool FShowProgress = true;
    int FRecordType = 0;
    WideString FInboundStream;
    WideString FOutboundStream;
    // The picture being reported (index, next record), and the picture being added.
    std::optional<std::size_t> FReportPicture;
    std::size_t FReportRecord = 0;
    std::optional<StatusPicture> FAddedPicture;
};
