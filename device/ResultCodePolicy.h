#pragma once
// The driver's result codes as the setting accessors classify them: success, "no such setting", error.

inline constexpr int ResultOk = 0;
// "Wrong format or value": an error, except when reading some of the register's texts.
inline constexpr int ResultWrongFormat = -3905;

// Codes that mean the register has no such setting: wrong field, row or table number; shift open;
// operation impossible; not supported in this version; invalid value.
constexpr bool IsUnsupportedCode(int Code) {
    return Code == -3841 || Code == -3840 || Code == -3839 || Code == -3837 || Code == -12 || Code == -6;
}

// Caption purposes whose read answers ResultWrongFormat when the register lacks the text.
constexpr bool IsFormatTolerantCaption(int Purpose) {
    return (Purpose >= 39 && Purpose <= 65) || (Purpose >= 69 && Purpose <= 88) ||
           (Purpose >= 122 && Purpose <= 190) || (Purpose >= 229 && Purpose <= 248);
}
