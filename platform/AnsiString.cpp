/*
 * Converts between UTF-16 and single-byte text through lookup tables that are built on first use
 * and then shared by the whole process. Both directions fetch them through Tables(), so an
 * unusable ANSI_CODEPAGE surfaces as an exception from whichever conversion runs first. Encoding
 * goes through EncodeEach, which hands bytes one at a time to a sink that counts, fills a buffer
 * or appends to a string. Changing the variable after a successful build has no effect.
 */
#include "platform/AnsiString.h"

#include "platform/AnsiStringCodePage.h"
#include "platform/Exception.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace {

// The code page as two tables, built once from the system's own decoding: byte -> character and
// character -> byte.
struct CodePageTables {
    int Number = 0;
    std::array<char16_t, 256> ToWide{};
    std::unique_ptr<std::array<std::uint8_t, 65536>> ToAnsi =
        std::make_unique<std::array<std::uint8_t, 65536>>();
    std::unique_ptr<std::array<bool, 65536>> Mapped = std::make_unique<std::array<bool, 65536>>();
};

// Gives -1 for text that is not an integer, which BuildTables rejects together with zero and
// negatives; text goes back to the caller for the error message.
int RequestedCodePage(QString& text) {
    text = qEnvironmentVariable("ANSI_CODEPAGE", QString::number(SystemAnsiCodePage())).trimmed();
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : -1;
}

std::shared_ptr<const CodePageTables> BuildTables() {
    QString text;
    const int number = RequestedCodePage(text);
    if (number <= 0)
        throw Exception(QStringLiteral("Unknown ANSI code page \"%1\" (ANSI_CODEPAGE)").arg(text));
    auto tables = std::make_shared<CodePageTables>();
    if (!DecodeCodePage(number, tables->ToWide))
        throw Exception(QStringLiteral("Unknown ANSI code page %1 (ANSI_CODEPAGE)").arg(number));
    tables->Number = number;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t c = tables->ToWide[byte];
        // When two bytes decode to the same character, the lower byte wins. Mapped is needed
        // beside ToAnsi because a 0 there could also be the valid byte 0.
        if (c != UndefinedCharacter && !(*tables->Mapped)[c]) {
            (*tables->Mapped)[c] = true;
            (*tables->ToAnsi)[c] = static_cast<std::uint8_t>(byte);
        }
    }
    return tables;
}

// The lock covers only the build and the pointer check. The returned reference stays valid without
// it, since the tables are not replaced once built.
const CodePageTables& Tables() {
    static std::mutex lock;
    static std::shared_ptr<const CodePageTables> tables;
    std::lock_guard guard(lock);
    if (!tables)
        tables = BuildTables(); // a failure is raised again at the next use
    return *tables;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A surrogate pair yields a single '?', so a letter of the code page followed by an emoji, three
// UTF-16 units, becomes two bytes. The output can thus be shorter than length but not longer.
template <class Sink> void EncodeEach(const char16_t* source, int length, Sink&& sink) {
    const CodePageTables& tables = Tables();
    for (int i = 0; i < length; ++i) {
        const char16_t c = source[i];
        if (IsHighSurrogate(c) && i + 1 < length && IsLowSurrogate(source[i + 1])) {
            ++i; // one character outside the code page
            sink('?');
        } else {
            sink((*tables.Mapped)[c] ? static_cast<char>((*tables.ToAnsi)[c]) : '?');
        }
    }
}

} // namespace

int AnsiCodePage() {
    return Tables().Number;
}

// No terminating zero is written or counted. When dest is too small the text is cut at destSize,
// and the result does not tell that from an exact fit.
int WideCharToAnsi(const char16_t* source, int length, char* dest, int destSize) {
    if (length <= 0)
        return 0;
    if (!dest) {
        int count = 0;
        EncodeEach(source, length, [&](char) { ++count; });
        return count;
    }
    int written = 0;
    EncodeEach(source, length, [&](char byte) {
        if (written < destSize)
            dest[written++] = byte;
    });
    return written;
}

AnsiString WideToAnsiString(std::u16string_view text) {
    AnsiString out;
    out.reserve(text.size());
    EncodeEach(text.data(), static_cast<int>(text.size()), [&](char byte) { out.push_back(byte); });
    return out;
}

std::u16string AnsiToWide(std::string_view text) {
    const CodePageTables& tables = Tables();
    std::u16string out;
    out.reserve(text.size());
    for (char byte : text) {
        const char16_t c = tables.ToWide[static_cast<unsigned char>(byte)];
        // A byte without a character becomes '?', so converting back does not restore it.
        out.push_back(c == UndefinedCharacter ? u'?' : c);
    }
    return out;
}

QString AnsiToQString(std::string_view text) {
    return QString::fromStdU16String(AnsiToWide(text));
}

AnsiString QStringToAnsi(const QString& text) {
    return WideToAnsiString(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}
