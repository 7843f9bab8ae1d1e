#pragma once
// The process's number format (its decimal separator) and number text in the general form the
// exchange file uses, independent of the C library's locale.

#include "platform/AnsiString.h"

#include <string_view>

// The system locale's decimal separator until SetDecimalSeparator chooses another.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Rounded to 15 significant digits, exact ties away from zero; trailing zeros and a trailing separator
// dropped; exponent form ("1E20", "1,5E-6") when more than 15 digits precede the separator or the
// magnitude is below 0.00001.
AnsiString FormatGeneral(double value);

// A decimal number in the current format, optionally with an exponent, blanks at both ends ignored.
// Anything else, and numbers beyond the range of double, raise EConvertError naming the text.
double StrToFloat(std::string_view text);

// A decimal integer with an optional sign that fits in int; anything else raises EConvertError.
int StrToInt(std::string_view text);
