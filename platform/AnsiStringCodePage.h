#pragma once
// What the system itself knows of code pages: its ANSI code page, and a code page's characters.

#include <array>

inline constexpr char16_t UndefinedCharacter = 0xFFFF;

// The code page the system uses for single-byte text when nothing else is asked for.
int SystemAnsiCodePage();
// The character of every byte of a code page (UndefinedCharacter where a byte stands for no single
// character); false when the system knows no such code page.
bool DecodeCodePage(int number, std::array<char16_t, 256>& characters);
