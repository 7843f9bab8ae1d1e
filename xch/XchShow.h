#pragma once
// "xch show": what an import of an exchange file would hand the driver, one line per entry.

#include "platform/AnsiString.h"

#include <QString>
#include <ostream>
#include <string>
#include <string_view>

// ANSI text as UTF-8, with control bytes, 0x7F and the backslash written as escapes.
std::string EscapedText(std::string_view Text);

// A number in its shortest round-trip form with a point.
std::string ShortestNumber(double Value);

// Prints the entries to Out, or nothing when the import would refuse the file; returns the exit status
// (1 when refused, with the reason on Err).
int ShowExchangeFile(const QString& FileName, std::ostream& Out, std::ostream& Err);
