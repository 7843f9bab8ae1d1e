/*
 * Resolves a member's name to its dispatch identifier, and an identifier back to its name and
 * kind, from one constant table. A late-bound caller goes through FindMember first and then brings
 * the identifier back, where MemberById vets it. The way back rests on the rows lying in enum
 * order, which is checked at compile time.
 */
#include "emulator/RegisterMembers.h"

#include <array>
#include <cstddef>

namespace {

using K = MemberKind;

// A new member needs its row at the same place as its enumerator. The kind decides which accesses
// Invoke lets through.
constexpr MemberInfo Members[] = {
    {Member::ValuePurpose, u"ValuePurpose", K::Property},
    {Member::GetValue, u"GetValue", K::Method},
    {Member::Value, u"Value", K::Property},
    {Member::SetValue, u"SetValue", K::Method},
    {Member::CaptionPurpose, u"CaptionPurpose", K::Property},
    {Member::GetCaption, u"GetCaption", K::Method},
    {Member::MaxCaptionLength, u"MaxCaptionLength", K::ReadOnlyProperty},
    {Member::Caption, u"Caption", K::Property},
    {Member::SetCaption, u"SetCaption", K::Method},
    {Member::ResultDescription, u"ResultDescription", K::ReadOnlyProperty},
    {Member::ResultCode, u"ResultCode", K::ReadOnlyProperty},
    {Member::ResetMode, u"ResetMode", K::Method},
    {Member::Mode, u"Mode", K::Property},
    {Member::SetMode, u"SetMode", K::Method},
    {Member::CaptionTable, u"CaptionTable", K::Property},
    {Member::Model, u"Model", K::ReadOnlyProperty},
    {Member::UDescription, u"UDescription", K::ReadOnlyProperty},
    {Member::SerialNumber, u"SerialNumber", K::ReadOnlyProperty},
    {Member::ROMVersion, u"ROMVersion", K::ReadOnlyProperty},
    {Member::UBuild, u"UBuild", K::ReadOnlyProperty},
    {Member::UCodePage, u"UCodePage", K::ReadOnlyProperty},
    {Member::Fiscal, u"Fiscal", K::ReadOnlyProperty},
    {Member::Day, u"Day", K::ReadOnlyProperty},
    {Member::Month, u"Month", K::ReadOnlyProperty},
    {Member::Year, u"Year", K::ReadOnlyProperty},
    {Member::Hour, u"Hour", K::ReadOnlyProperty},
    {Member::Minute, u"Minute", K::ReadOnlyProperty},
    {Member::Second, u"Second", K::ReadOnlyProperty},
    {Member::GetStatusPictureArray, u"GetStatusPictureArray", K::Method},
    {Member::PictureNumber, u"PictureNumber", K::Property},
    {Member::ReportType, u"ReportType", K::Property},
    {Member::ShowProgress, u"ShowProgress", K::Property},
    {Member::BeginReport, u"BeginReport", K::Method},
    {Member::GetRecord, u"GetRecord", K::Method},
    {Member::InboundStream, u"InboundStream", K::ReadOnlyProperty},
    {Member::EndReport, u"EndReport", K::Method},
    {Member::ClearOutput, u"ClearOutput", K::Method},
    {Member::ClearPictureArray, u"ClearPictureArray", K::Method},
    {Member::RecordType, u"RecordType", K::Property},
    {Member::BeginAdd, u"BeginAdd", K::Method},
    {Member::OutboundStream, u"OutboundStream", K::Property},
    {Member::SetRecord, u"SetRecord", K::Method},
    {Member::EndAdd, u"EndAdd", K::Method},
};

// Identifiers start at 1, so row i must carry i + 1: Value is 3 and sits at index 2. Swapped rows
// stop the build instead of answering for the wrong member.
constexpr bool IdsFollowTableOrder() {
    for (std::size_t i = 0; i < std::size(Members); ++i)
        if (static_cast<std::size_t>(Members[i].Id) != i + 1)
            return false;
    return true;
}
static_assert(IdsFollowTableOrder(), "MemberById indexes the table by identifier");

// Folds the Latin letters A to Z and leaves other characters alone, so the match does not depend
// on a locale.
constexpr char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// name ends at its terminator, member at its length. The terminator test inside the loop keeps a
// short name from being read past its end, and the last test refuses a longer one: "Valu" fails at
// the e, "ValueX" at the X.
bool SameIgnoringCase(const char16_t* name, std::u16string_view member) {
    for (char16_t c : member) {
        if (*name == u'\0' || Lower(*name) != Lower(c))
            return false;
        ++name;
    }
    return *name == u'\0';
}

} // namespace

DISPID FindMember(const char16_t* name) {
    if (!name)
        return DISPID_UNKNOWN;
    for (const MemberInfo& info : Members)
        if (SameIgnoringCase(name, info.Name))
            return static_cast<DISPID>(info.Id);
    return DISPID_UNKNOWN;
}

// DISPID_UNKNOWN is -1, so a failed lookup passed on to here gives null too, as does 0.
const MemberInfo* MemberById(DISPID id) {
    if (id < 1 || id > static_cast<DISPID>(std::size(Members)))
        return nullptr;
    return &Members[id - 1];
}

// No range check: the argument must be a real enumerator, since a cast from 0 would index outside
// the table.
const MemberInfo& InfoOf(Member member) {
    return Members[static_cast<std::size_t>(member) - 1];
}
