// Any text as a number under either decimal separator: it converts or raises a conversion error, and a
// number written in the file's form reads back as the value rounded to 15 significant digits, exact
// ties away from zero.

#include "platform/Exception.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value rounded half away from zero at the 15th digit, from printf's exact decimal expansion.
double RoundedToFifteenDigits(double value) {
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.766e", std::fabs(value));
    long long digits = std::stoll(std::string(1, exact[0]) + std::string(exact + 2, 14));
    if (exact[16] >= '5')
        ++digits;
    const int exponent = std::atoi(std::strchr(exact, 'e') + 1) - 14;
    const double magnitude =
        std::strtod((std::to_string(digits) + 'e' + std::to_string(exponent)).c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    SetDecimalSeparator(data[0] & 1 ? ',' : '.');
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
    if (!std::isfinite(value))
        std::abort();
    const AnsiString written = FormatGeneral(value);
    double back = 0;
    try {
        back = StrToFloat(written);
    } catch (const EConvertError&) {
        // The largest doubles round up past the range when cut to 15 digits.
        if (std::fabs(value) < 1.7976931348623e308)
            std::abort();
        return 0;
    }
    if (back != RoundedToFifteenDigits(value))
        std::abort();
    return 0;
}
