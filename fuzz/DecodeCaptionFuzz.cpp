// Any bytes through the caption codec: decoding never fails, and encoding then decoding a text that
// holds no 0x7F gives it back.

#include "wizard/Wizard_ExchangeFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const AnsiString decoded = DecodeCaption(bytes);
    if (decoded.size() > bytes.size())
        std::abort();
    const AnsiString encoded = EncodeCaption(bytes);
    if (encoded.find_first_of("\r\n") != AnsiString::npos)
        std::abort();
    if (bytes.find('\x7F') == std::string_view::npos && DecodeCaption(encoded) != bytes)
        std::abort();
    return 0;
}
