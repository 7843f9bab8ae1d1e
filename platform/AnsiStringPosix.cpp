#include "platform/AnsiStringCodePage.h"

#include <iconv.h>
#include <string>

namespace {

char16_t DecodeByte(iconv_t converter, unsigned char byte) {
    char in = static_cast<char>(byte);
    char16_t out[2] = {UndefinedCharacter, UndefinedCharacter};
    char* inPtr = &in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return UndefinedCharacter;
    // A byte that decodes to more than one unit is not a plain single-byte character.
    return sizeof out - outLeft == sizeof(char16_t) ? out[0] : UndefinedCharacter;
}

} // namespace

// Without a system setting, the code page of the registers' own language.
int SystemAnsiCodePage() {
    return 1251;
}

bool DecodeCodePage(int number, std::array<char16_t, 256>& characters) {
    const std::string name = "CP" + std::to_string(number);
    iconv_t converter = iconv_open("UTF-16LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    for (int byte = 0; byte < 256; ++byte)
        characters[byte] = DecodeByte(converter, static_cast<unsigned char>(byte));
    iconv_close(converter);
    return true;
}
