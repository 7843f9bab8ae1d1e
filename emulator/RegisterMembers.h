#pragma once
// The members the simulated register answers: their dispatch identifiers, names and kinds.

#include "platform/automation/Dispatch.h"

#include <string_view>

enum class Member : DISPID {
    ValuePurpose = 1,
    GetValue,
    Value,
    SetValue,
    CaptionPurpose,
    GetCaption,
    MaxCaptionLength,
    Caption,
    SetCaption,
    ResultDescription,
    ResultCode,
    ResetMode,
    Mode,
    SetMode,
    CaptionTable,
    Model,
    UDescription,
    SerialNumber,
    ROMVersion,
    UBuild,
    UCodePage,
    Fiscal,
    Day,
    Month,
    Year,
    Hour,
    Minute,
    Second,
    GetStatusPictureArray,
    PictureNumber,
    ReportType,
    ShowProgress,
    BeginReport,
    GetRecord,
    InboundStream,
    EndReport,
    ClearOutput,
    ClearPictureArray,
    RecordType,
    BeginAdd,
    OutboundStream,
    SetRecord,
    EndAdd,
};

enum class MemberKind : unsigned char { Method, Property, ReadOnlyProperty };

struct MemberInfo {
    Member Id;
    std::u16string_view Name;
    MemberKind Kind;
};

// DISPID_UNKNOWN when no member has the name; letter case does not matter.
DISPID FindMember(const char16_t* name);
// Null for an identifier no member has.
const MemberInfo* MemberById(DISPID id);
const MemberInfo& InfoOf(Member member);
