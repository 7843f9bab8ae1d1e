#pragma once
// Late-bound access by member name (case-insensitive), as a variant holding a dispatch interface offers it.
// Every failure raises an Exception that names the member.

#include "platform/automation/OleVariant.h"

#include <initializer_list>
#include <string_view>

OleVariant GetProperty(const OleVariant& object, std::u16string_view member);
void PutProperty(const OleVariant& object, std::u16string_view member, const OleVariant& value);
OleVariant CallMethod(const OleVariant& object, std::u16string_view member,
                      std::initializer_list<OleVariant> args = {});
// A method's result read as the integer result code the driver's methods return.
std::int32_t CallCode(const OleVariant& object, std::u16string_view member);
