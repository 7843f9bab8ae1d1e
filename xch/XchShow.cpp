/*
 * Turns an exchange file's entries into text lines, one per visitor callback. ShowExchangeFile
 * reads the file into entries, then walks them through TShowEntries, which writes each to the
 * stream. Strings pass through EscapedText, so a line break inside a caption or record can't split
 * its output line.
 */
#include "xch/XchShow.h"

#include "platform/Exception.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_Import.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

class TShowEntries final : public TExchangeVisitor {
public:
    explicit TShowEntries(std::ostream& Out) : FOut(Out) {}

    void Value(int purpose, double number) override {
        FOut << "V " << purpose << ' ' << ShortestNumber(number) << '\n';
    }
    void Caption(int purpose, const AnsiString& text) override {
        FOut << "C " << purpose << ' ' << EscapedText(text) << '\n';
    }
    void PictureRecord(const AnsiString& record) override { FOut << "P " << EscapedText(record) << '\n'; }
    // A bare P marks the end; an empty record still prints a space after its P.
    void PictureEnd() override { FOut << "P\n"; }

private:
    std::ostream& FOut;
};

std::string Escape(unsigned char code) {
    switch (code) {
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '\\':
        return "\\\\";
    default: {
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02X", code);
        return text;
    }
    }
}

// The backslash is included so that a literal \t in the text stays distinct from a tab.
bool NeedsEscape(unsigned char code) {
    return code < 32 || code == 0x7F || code == '\\';
}

} // namespace

std::string EscapedText(std::string_view Text) {
    std::string result;
    std::size_t plainStart = 0;
    const auto flushPlain = [&](std::size_t end) {
        if (end > plainStart)
            result += AnsiToQString(Text.substr(plainStart, end - plainStart)).toStdString();
    };
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // Unsigned, because a negative char would pass the below-32 test and escape bytes from
        // 0x80 up.
        const auto code = static_cast<unsigned char>(Text[i]);
        if (!NeedsEscape(code))
            continue;
        // For a, tab, b this flushes "a", appends \t and restarts at index 2; the final flush adds
        // "b".
        flushPlain(i);
        result += Escape(code);
        plainStart = i + 1;
    }
    flushPlain(Text.size());
    return result;
}

std::string ShortestNumber(double Value) {
    std::array<char, 64> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), Value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(text.data(), result.ptr);
}

int ShowExchangeFile(const QString& FileName, std::ostream& Out, std::ostream& Err) {
    try {
        // Reading finishes before anything prints, so a throw here leaves Out untouched.
        const TImportEntries entries = ReadImportFile(FileName);
        TShowEntries show(Out);
        entries.Walk(show);
        return 0;
    } catch (const Exception& error) {
        Err << "xch: " << error.what() << '\n';
        return 1;
    }
}
