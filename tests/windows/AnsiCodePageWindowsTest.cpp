// Single-byte text on Windows: the system's ANSI code page unless ANSI_CODEPAGE names another.

#include "platform/AnsiString.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

TEST(AnsiCodePageWindows, isTheSystemsAnsiCodePageWhenTheEnvironmentNamesNone) {
    // Only without this override can the result be compared with GetACP, so the test stops here if
    // it is set.
    ASSERT_FALSE(qEnvironmentVariableIsSet("ANSI_CODEPAGE"));

    EXPECT_EQ(AnsiCodePage(), static_cast<int>(GetACP()));
}

TEST(AnsiCodePageWindows, convertsAsTheSystemDoes) {
    const QString text = QStringLiteral("Касса №1 «ИТОГО» ёЁ");
    char expected[64] = {};
    // The source length is passed explicitly, so the returned byte count includes no terminating
    // zero.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text.utf16()),
                            static_cast<int>(text.size()), expected, sizeof expected, nullptr, nullptr);

    const AnsiString bytes = QStringToAnsi(text);

    EXPECT_EQ(bytes, AnsiString(expected, static_cast<std::size_t>(length)));
    // Holds only where the ANSI code page has Cyrillic, the numero sign and the angle quotes;
    // characters it lacks would be replaced and not come back.
    EXPECT_EQ(AnsiToQString(bytes), text);
}

} // namespace
