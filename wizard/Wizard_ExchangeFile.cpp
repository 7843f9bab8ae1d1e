/*
 * Writes and reads the exchange file, an ini file with sections for values, captions and pictures.
 * Export adds entries one by one, with TPictureWriter numbering the picture records and closing a
 * picture with an empty entry. Import parses the whole file in the constructor of TImportEntries,
 * so a malformed number raises before Walk hands anything to a visitor.
 */
#include "wizard/Wizard_ExchangeFile.h"

#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/NumberFormat.h"

#include <string>

namespace {

constexpr char EscapeMark = 0x7F;
// Moves the control codes 0 to 31 to 32 to 63, which an ini line can hold.
constexpr int EscapeShift = 32;

QString Quoted(std::string_view text) {
    return QStringLiteral("\"%1\"").arg(AnsiToQString(text));
}

// Raises the same exception type again, with a message that names the section and the key.
int PurposeOfKey(std::string_view section, const AnsiString& key) {
    try {
        return StrToInt(key);
    } catch (const EConvertError&) {
        throw EConvertError(
            QStringLiteral("Секция %1: ключ %2 не является целым числом").arg(Quoted(section), Quoted(key)));
    }
}

double NumberOfValue(const AnsiString& key, const AnsiString& text) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("Секция %1, ключ %2: значение %3 не является числом")
                                .arg(Quoted(ExchangeSectionValues), Quoted(key), Quoted(text)));
    }
}

} // namespace

// A line break inside a caption would end its ini line. Code 10 is therefore written as the mark
// followed by code 42, an asterisk.
AnsiString EncodeCaption(std::string_view text) {
    AnsiString encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < EscapeShift) {
            encoded += EscapeMark;
            encoded += static_cast<char>(code + EscapeShift);
        } else {
            encoded += c;
        }
    }
    return encoded;
}

AnsiString DecodeCaption(std::string_view text) {
    AnsiString decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != EscapeMark) {
            // Bytes without a mark before them pass unchanged. After a mark, 42 turns back into 10
            // and both bytes are used up; a mark at the very end is dropped.
            decoded += text[i];
        } else if (i + 1 < text.size()) {
            decoded += static_cast<char>(static_cast<unsigned char>(text[i + 1]) - EscapeShift);
            ++i;
        }
    }
    return decoded;
}

void WriteValueEntry(TIniFile& file, int purpose, double value) {
    const AnsiString text = FormatGeneral(value);
    // Import reads the number with StrToFloat, so a text it cannot parse is refused now and does
    // not end up in the file.
    try {
        StrToFloat(text);
    } catch (const EConvertError&) {
        throw Exception(QStringLiteral("Параметр %1: значение %2 не может быть записано в файл обмена")
                            .arg(purpose)
                            .arg(AnsiToQString(text)));
    }
    file.WriteString(ExchangeSectionValues, std::to_string(purpose), text);
}

// DecodeCaption leaves quotes alone, so import relies on ReadString to return the text without
// them.
void WriteCaptionEntry(TIniFile& file, int purpose, const AnsiString& text) {
    file.WriteString(ExchangeSectionCaptions, std::to_string(purpose), '"' + EncodeCaption(text) + '"');
}

void TPictureWriter::Record(int Picture, const AnsiString& Text) {
    // Empty closes a picture on import.
    if (Text.empty())
        throw Exception(
            QStringLiteral("Картинка %1: пустая запись не может быть записана в файл обмена").arg(Picture));
    if (Text.find_first_of("\r\n") != AnsiString::npos)
        throw Exception(
            QStringLiteral("Картинка %1: запись с переводом строки не может быть записана в файл обмена")
                .arg(Picture));
    // Keys run on from picture to picture; the number is taken once, so a second write with quotes
    // replaces the entry.
    const AnsiString key = std::to_string(FNextKey++);
    FFile.WriteString(ExchangeSectionPictures, key, Text);
    // The file's own reading rules decide whether the record needs the quotes.
    if (FFile.ReadString(ExchangeSectionPictures, key, {}) != Text)
        FFile.WriteString(ExchangeSectionPictures, key, '"' + Text + '"');
    ++FPictureRecords;
}

void TPictureWriter::End(int Picture, bool Closed) {
    // Its closing entry alone would end the picture before it on import, or nothing.
    if (FPictureRecords == 0)
        throw Exception(
            QStringLiteral("Картинка %1 без записей не может быть записана в файл обмена").arg(Picture));
    // The count starts anew for the next picture, while FNextKey goes on.
    FPictureRecords = 0;
    if (Closed)
        FFile.WriteString(ExchangeSectionPictures, std::to_string(FNextKey++), AnsiString());
}

TImportEntries::TImportEntries(const TIniFile& file) {
    for (const AnsiString& key : file.ReadSection(ExchangeSectionValues)) {
        const int purpose = PurposeOfKey(ExchangeSectionValues, key);
        FValues.push_back({purpose, NumberOfValue(key, file.ReadString(ExchangeSectionValues, key, {}))});
    }
    for (const AnsiString& key : file.ReadSection(ExchangeSectionCaptions)) {
        const int purpose = PurposeOfKey(ExchangeSectionCaptions, key);
        FCaptions.push_back({purpose, DecodeCaption(file.ReadString(ExchangeSectionCaptions, key, {}))});
    }
    // Picture keys are not parsed: the order in which ReadSection lists them is the order of the
    // records.
    for (const AnsiString& key : file.ReadSection(ExchangeSectionPictures))
        FPictures.push_back(file.ReadString(ExchangeSectionPictures, key, {}));
}

// Values come first, then captions, then pictures. A last picture that has no closing entry gets
// no PictureEnd call.
void TImportEntries::Walk(TExchangeVisitor& visitor) const {
    for (const TValue& value : FValues)
        visitor.Value(value.Purpose, value.Number);
    for (const TCaption& caption : FCaptions)
        visitor.Caption(caption.Purpose, caption.Text);
    for (const AnsiString& record : FPictures) {
        if (record.empty())
            visitor.PictureEnd();
        else
            visitor.PictureRecord(record);
    }
}
