#pragma once
// Single-byte text in the ANSI code page (1251 unless the environment variable ANSI_CODEPAGE names
// another), and its conversions to wide strings and QString.

#include <QString>
#include <string>
#include <string_view>

using AnsiString = std::string;

// The ANSI code page number in force; raises Exception at first use when it is not a known
// single-byte code page.
int AnsiCodePage();

// Two-pass conversion: with dest null, returns the byte length of the converted text; otherwise writes
// at most destSize bytes and returns how many were written. A character the code page lacks becomes '?'.
int WideCharToAnsi(const char16_t* source, int length, char* dest, int destSize);

AnsiString WideToAnsiString(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);
QString AnsiToQString(std::string_view text);
AnsiString QStringToAnsi(const QString& text);
