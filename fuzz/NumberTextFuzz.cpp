// Any text as a number under either decimal separator: it converts or raises a conversion error, and a
// number written in the file's form reads back within the 15 significant digits it keeps.

#include "platform/Exception.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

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
    if (std::fabs(back - value) > std::fabs(value) * 1e-14)
        std::abort();
    return 0;
}
