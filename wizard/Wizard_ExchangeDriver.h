#pragma once
// The driver conversation that export and import share: the result codes they pass over, the
// driver's error text, and the count of what an exchange did.

#include "platform/AnsiString.h"
#include "platform/automation/OleVariant.h"

#include <string_view>

inline constexpr int ResultNotSupported = -12;
inline constexpr int ResultNoMoreItems = -17;
inline constexpr int ResultReadOnly = -4056;

// Codes that leave a purpose out of an export without a message: invalid value, not supported,
// wrong table, row or field number.
constexpr bool IsExportSkipCode(int Code) {
    return Code == -6 || Code == ResultNotSupported || (Code >= -3841 && Code <= -3839);
}

// The import also passes over read-only parameters.
constexpr bool IsImportSkipCode(int Code) {
    return Code == ResultReadOnly || IsExportSkipCode(Code);
}

// Raises Exception with the driver's ResultDescription as its message.
[[noreturn]] void RaiseResultDescription(const OleVariant& Driver);

// Raises unless the driver's method returned 0.
void CallChecked(const OleVariant& Driver, std::u16string_view Method);

// A text property of the driver in the ANSI code page.
AnsiString GetAnsiProperty(const OleVariant& Driver, std::u16string_view Member);

// What an exchange did with the entries it handled.
struct TExchangeSummary final {
    int Written = 0;
    int Skipped = 0;
};
