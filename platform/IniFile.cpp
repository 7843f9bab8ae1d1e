/*
 * Reads INI text into sections and entries, answers lookups by section and key, and writes the
 * result back. Names, keys and values are views into strings owned by FStore, so parsing a large
 * file copies its text once at most and each view depends on that store. FSectionIndex maps a name
 * to a section number, and FEntryIndex maps section number and key to a position in that section's
 * Entries. Values stay raw until ReadString trims and unquotes them, which lets Save write
 * untouched ones back unchanged.
 */
#include "platform/IniFile.h"

#include "platform/Blanks.h"
#include "platform/CaseInsensitiveText.h"
#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Removes one matching pair only: a lone quote or a mismatched pair stays, and the size test keeps
// a single '"' from counting as both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// Splits text at CR and LF alike, as the Windows profile functions do: any run of them is line breaks,
// and no line holds either. Each byte is looked at a bounded number of times, also in CR-only text.
class TLineReader final {
public:
    explicit TLineReader(std::string_view text) : FText(text), FNextLf(Find('\n', 0, text.size())) {}

    // For "a\r\nb" the lines are "a", "" and "b": the CR ends the first, the LF directly after it
    // ends an empty one. The parser skips empty lines, so CRLF needs no special case.
    bool Next(std::string_view& line) {
        if (FStart >= FText.size())
            return false;
        // The next LF is remembered and searched for again only once passed. The CR search stops
        // at it, so neither search rescans the rest of the text for each line.
        if (FNextLf < FStart)
            FNextLf = Find('\n', FStart, FText.size());
        const std::size_t cr = Find('\r', FStart, FNextLf);
        const std::size_t end = std::min(cr, FNextLf);
        line = FText.substr(FStart, end - FStart);
        FStart = end + 1;
        return true;
    }

private:
    // The position of c in [from, to), or to when it is not there.
    std::size_t Find(char c, std::size_t from, std::size_t to) const {
        const void* found = std::memchr(FText.data() + from, c, to - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - FText.data()) : to;
    }

    std::string_view FText;
    std::size_t FStart = 0;
    std::size_t FNextLf;
};

AnsiString Utf8ToAnsi(std::string_view text) {
    return QStringToAnsi(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

QString NativeName(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// The file a save replaces: a symbolic link's final target, so that the link stays. A target that
// exists and is no regular file is refused: renaming over it would put a file where a folder or a
// device was.
QString SaveTarget(const QString& fileName) {
    // Bounds the walk so that links pointing at each other end in an exception instead of an
    // endless loop.
    constexpr int MaxLinkDepth = 40;
    QFileInfo info(fileName);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == MaxLinkDepth)
            throw Exception(
                QStringLiteral("Не удалось записать файл \"%1\": слишком много символических ссылок")
                    .arg(NativeName(fileName)));
        info.setFile(info.symLinkTarget());
    }
    if (info.isDir())
        throw Exception(
            QStringLiteral("Не удалось записать файл \"%1\": это папка").arg(NativeName(fileName)));
    if (info.exists() && !info.isFile())
        throw Exception(
            QStringLiteral("Не удалось записать файл \"%1\": это не обычный файл").arg(NativeName(fileName)));
    return info.filePath();
}

} // namespace

std::size_t TIniFile::TSectionNameHash::operator()(std::string_view name) const noexcept {
    return CaseInsensitiveHash(name);
}

bool TIniFile::TSectionNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return CaseInsensitiveEqual(a, b);
}

// A missing file gives an empty object, as does a link whose target is missing, because
// QFileInfo::exists follows links. A file that exists but cannot be read raises Exception.
TIniFile TIniFile::Load(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    QFile file(fileName);
    if (info.isDir())
        throw Exception(
            QStringLiteral("Не удалось открыть файл \"%1\": это папка").arg(NativeName(fileName)));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Не удалось открыть файл \"%1\": %2")
                            .arg(NativeName(fileName), file.errorString()));
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    const qint64 read = file.read(bytes.data(), file.size());
    if (read < 0 || file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                            .arg(NativeName(fileName), file.errorString()));
    // Cuts the buffer to what was really read, in case the file shrank after its size was taken.
    bytes.resize(static_cast<std::size_t>(read));
    return ParseOwned(std::move(bytes));
}

TIniFile TIniFile::Parse(std::string_view bytes) {
    return ParseOwned(std::string(bytes));
}

TIniFile TIniFile::ParseOwned(std::string&& bytes) {
    TIniFile ini;
    // A byte order mark marks the text as UTF-8, which is converted to the ANSI code page here;
    // without one the bytes are taken as ANSI already.
    if (std::string_view(bytes).starts_with(Utf8ByteOrderMark))
        bytes = Utf8ToAnsi(std::string_view(bytes).substr(Utf8ByteOrderMark.size()));
    // The text must reach its final place before any view is taken: a short string keeps its
    // characters inside the object, so moving it later would leave the views dangling.
    std::string_view rest = ini.FStore.emplace_back(std::move(bytes));
    TLineReader lines(rest);
    // Each entry waits a few lines for the index slot it was prefetched for: the cache misses of a large
    // file's index then overlap instead of stalling the reader one after another.
    struct TPending final {
        std::uint64_t Hash;
        std::size_t Section;
        std::string_view Key;
        std::string_view RawValue;
    };
    // pending is a ring: read and added only grow, their difference is the number of waiting
    // entries, and the remainder picks the cell. With read = 40 and added = 8 the ring is full, so
    // entry 8 leaves cell 8 before entry 40 is put there.
    constexpr std::size_t PrefetchDistance = 32;
    std::array<TPending, PrefetchDistance> pending;
    std::size_t read = 0;
    std::size_t added = 0;
    const auto addOldest = [&] {
        const TPending& entry = pending[added++ % PrefetchDistance];
        ini.AddIfAbsent(entry.Hash, entry.Section, entry.Key, entry.RawValue);
    };
    std::size_t section = 0;
    bool inSection = false;
    for (std::string_view line; lines.Next(line);) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The last bracket closes the name, so "[a]b]" names the section "a]b". A line with no
            // closing bracket falls through and is treated as an ordinary entry if it holds '='.
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                section = ini.SectionFor(TrimBlanks(line.substr(1, close - 1)), true);
                inSection = true;
                continue;
            }
        }
        // The Windows profile functions neither list nor read a line without '='.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // Entries ahead of the first header go to a section with an empty name and HasHeader
        // false, so Serialize writes no "[]" line for them.
        if (!inSection) {
            section = ini.SectionFor({}, false);
            inSection = true;
        }
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        const std::uint64_t hash = TIniEntryIndex::Hash(section, key);
        ini.FEntryIndex.Prefetch(hash);
        if (read - added == PrefetchDistance)
            addOldest();
        // Only the first '=' separates, so "a=b=c" gives key "a" and value "b=c".
        pending[read++ % PrefetchDistance] = {hash, section, key, line.substr(equals + 1)};
    }
    // Entries still waiting are added in file order, as before, so the first of several duplicate
    // keys wins.
    while (added < read)
        addOldest();
    return ini;
}

std::string_view TIniFile::Store(std::string_view bytes) {
    return FStore.emplace_back(bytes);
}

// Finds the section regardless of ASCII case or appends it, so a repeated header continues the
// earlier section under its first spelling. The view in name is kept, not copied: its bytes must
// already be in FStore.
std::size_t TIniFile::SectionFor(std::string_view name, bool hasHeader) {
    const auto found = FSectionIndex.find(name);
    if (found != FSectionIndex.end())
        return found->second;
    TSection& section = FSections.emplace_back();
    section.Name = name;
    section.HasHeader = hasHeader;
    FSectionIndex.emplace(name, FSections.size() - 1);
    return FSections.size() - 1;
}

namespace {

// The key of an entry as the index asks for it.
template <class Sections> auto KeysOf(const Sections& sections) {
    // The index holds entry numbers rather than keys, so it calls this to compare the real key
    // after a hash match.
    return [&sections](std::size_t section, std::uint32_t entry) {
        return sections[section].Entries[entry].Key;
    };
}

} // namespace

void TIniFile::AddIfAbsent(std::size_t section, std::string_view key, std::string_view rawValue) {
    AddIfAbsent(TIniEntryIndex::Hash(section, key), section, key, rawValue);
}

void TIniFile::AddIfAbsent(std::uint64_t hash, std::size_t section, std::string_view key,
                           std::string_view rawValue) {
    std::vector<TEntry>& entries = FSections[section].Entries;
    // The number passed is the position push_back will fill, so the two must stay together: an
    // insert without the push would leave the index pointing past the end of Entries.
    if (FEntryIndex.Insert(hash, section, key, static_cast<std::uint32_t>(entries.size()), KeysOf(FSections)))
        entries.push_back({key, rawValue});
}

std::optional<std::uint32_t> TIniFile::EntryOf(std::size_t section, std::string_view key) const {
    return FEntryIndex.Find(section, key, KeysOf(FSections));
}

// The pointer is good only until an entry or section is added, which may move the vectors'
// contents.
const TIniFile::TEntry* TIniFile::FindEntry(std::string_view section, std::string_view key) const {
    const auto foundSection = FSectionIndex.find(section);
    if (foundSection == FSectionIndex.end())
        return nullptr;
    const std::optional<std::uint32_t> found = EntryOf(foundSection->second, key);
    return found ? &FSections[foundSection->second].Entries[*found] : nullptr;
}

std::vector<AnsiString> TIniFile::ReadSection(std::string_view section) const {
    std::vector<AnsiString> keys;
    const auto found = FSectionIndex.find(section);
    if (found != FSectionIndex.end()) {
        keys.reserve(FSections[found->second].Entries.size());
        for (const TEntry& entry : FSections[found->second].Entries)
            keys.emplace_back(entry.Key);
    }
    return keys;
}

std::size_t TIniFile::KeyCount(std::string_view section) const {
    const auto found = FSectionIndex.find(section);
    return found == FSectionIndex.end() ? 0 : FSections[found->second].Entries.size();
}

AnsiString TIniFile::ReadString(std::string_view section, std::string_view key, const AnsiString& def) const {
    const TEntry* entry = FindEntry(section, key);
    // Blanks go first and quotes second, so blanks inside quotes survive. The default is for an
    // absent key only; "key=" reads as an empty string.
    return entry ? AnsiString(Unquote(TrimBlanks(entry->RawValue))) : def;
}

// The checks refuse text that would be split differently when the file is read again, such as a
// key "a=b", which would return as key "a". They come before any change, so a refused call leaves
// the object as it was.
void TIniFile::WriteString(std::string_view section, std::string_view key, const AnsiString& value) {
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos)
        throw Exception(
            QStringLiteral("Недопустимое имя секции INI-файла: \"%1\"").arg(AnsiToQString(section)));
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos)
        throw Exception(QStringLiteral("Недопустимое имя ключа INI-файла: \"%1\"").arg(AnsiToQString(key)));
    if (HasLineBreak(value))
        throw Exception(QStringLiteral("Значение ключа \"%1\" INI-файла содержит перевод строки")
                            .arg(AnsiToQString(key)));
    const auto foundSection = FSectionIndex.find(section);
    const std::size_t target =
        foundSection != FSectionIndex.end() ? foundSection->second : SectionFor(Store(section), true);
    // An existing entry keeps its position and the spelling of its key; only the value view is
    // redirected. The old value's bytes remain in FStore.
    if (const std::optional<std::uint32_t> found = EntryOf(target, key))
        FSections[target].Entries[*found].RawValue = Store(value);
    else
        AddIfAbsent(target, Store(key), Store(value));
}

// Writes only sections and their entries, with CRLF line ends; comments, lines without '=' and
// later duplicates were dropped in parsing. The sizes are summed first to allocate once: section
// "A" with k=v needs 1 + 4 for the header and 1 + 1 + 3 for the entry, 10 bytes.
AnsiString TIniFile::Serialize() const {
    std::size_t size = 0;
    for (const TSection& section : FSections) {
        size += section.Name.size() + 4;
        for (const TEntry& entry : section.Entries)
            size += entry.Key.size() + entry.RawValue.size() + 3;
    }
    AnsiString text;
    text.reserve(size);
    for (const TSection& section : FSections) {
        if (section.HasHeader)
            text.append("[").append(section.Name).append("]\r\n");
        for (const TEntry& entry : section.Entries)
            text.append(entry.Key).append("=").append(entry.RawValue).append("\r\n");
    }
    return text;
}

void TIniFile::Save(const QString& fileName) const {
    const AnsiString text = Serialize();
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure in any of
    // the three steps leaves the previous file intact.
    QSaveFile file(SaveTarget(fileName));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit())
        throw Exception(QStringLiteral("Не удалось записать файл \"%1\": %2")
                            .arg(NativeName(fileName), file.errorString()));
}
