#pragma once
// Private-profile INI text held in memory: parsed once, read and written by name, saved whole.

#include "platform/AnsiString.h"
#include "platform/IniEntryIndex.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Follows the private-profile conventions: sections and entries keep file (or write) order, names
// match regardless of ASCII letter case, values read back trimmed of blanks and of one pair of
// enclosing quotes. Bytes are kept as they are, with no code page conversion.
//
// Reading, as the Windows profile functions read: CR and LF each end a line, so any run of them is line
// breaks; blank lines, lines starting with ';' and lines without '=' are skipped; text after a UTF-8
// byte order mark is UTF-8 and is converted to the ANSI code page ('?' for what it lacks). A section or
// key that occurs again is merged into the first one, whose values win; entries before the first
// section header form a nameless section. Comments and repeated entries are therefore not written
// back by Save.
class TIniFile final {
public:
    TIniFile() = default;
    TIniFile(TIniFile&&) noexcept = default;
    TIniFile& operator=(TIniFile&&) noexcept = default;
    // Names and values are views into FStore; a copy would share bytes it does not own.
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    // A file that does not exist reads as one without sections; one that cannot be read raises
    // Exception naming the file.
    static TIniFile Load(const QString& fileName);
    static TIniFile Parse(std::string_view bytes);

    // Key names of the section in file order; empty when the section is absent.
    std::vector<AnsiString> ReadSection(std::string_view section) const;
    std::size_t KeyCount(std::string_view section) const;
    AnsiString ReadString(std::string_view section, std::string_view key, const AnsiString& def) const;

    // Raises Exception for names or values that cannot stay on their own line (line breaks, '=' in a
    // key, ']' in a section name) rather than write a file that reads back differently.
    void WriteString(std::string_view section, std::string_view key, const AnsiString& value);

    // Lines end with CR LF.
    AnsiString Serialize() const;
    // The target is replaced only once the whole file is written; a symbolic link is followed and kept.
    // A target that is a folder or a device, or any failure, raises Exception naming the file.
    void Save(const QString& fileName) const;

private:
    struct TEntry final {
        std::string_view Key;
        std::string_view RawValue; // as it stands after '=', before trimming and unquoting
    };
    struct TSection final {
        std::string_view Name;
        bool HasHeader = true;
        std::vector<TEntry> Entries;
    };
    struct TSectionNameHash final {
        std::size_t operator()(std::string_view name) const noexcept;
    };
    struct TSectionNameEqual final {
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    static TIniFile ParseOwned(std::string&& bytes);
    const TEntry* FindEntry(std::string_view section, std::string_view key) const;
    std::size_t SectionFor(std::string_view name, bool hasHeader);
    void AddIfAbsent(std::size_t section, std::string_view key, std::string_view rawValue);
    void AddIfAbsent(std::uint64_t hash, std::size_t section, std::string_view key,
                     std::string_view rawValue);
    std::string_view Store(std::string_view bytes);
    std::optional<std::uint32_t> EntryOf(std::size_t section, std::string_view key) const;

    std::deque<std::string> FStore; // owns every byte the views point into; its elements never move
    std::vector<TSection> FSections;
    std::unordered_map<std::string_view, std::size_t, TSectionNameHash, TSectionNameEqual> FSectionIndex;
    TIniEntryIndex FEntryIndex;
};
