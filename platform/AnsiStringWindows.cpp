/*
 * Answers code page questions from the Windows API, decoding one byte at a time.
 */
#include "platform/AnsiStringCodePage.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

int SystemAnsiCodePage() {
    return static_cast<int>(GetACP());
}

bool DecodeCodePage(int number, std::array<char16_t, 256>& characters) {
    const UINT codePage = static_cast<UINT>(number);
    CPINFO info;
    // Only single-byte code pages: the system's text is one byte per character.
    if (number <= 0 || !IsValidCodePage(codePage) || !GetCPInfo(codePage, &info) || info.MaxCharSize != 1)
        return false;
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out[2] = {};
        // MB_ERR_INVALID_CHARS makes an invalid byte return 0 instead of a substitute character.
        // The second unit of out gives room to a byte that decodes to two, which the count test
        // then marks undefined.
        const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
        characters[byte] = count == 1 ? static_cast<char16_t>(out[0]) : UndefinedCharacter;
    }
    return true;
}
