#pragma once
// The ".xch" settings exchange file: its section and key names, caption encoding, the entry writers
// of the export and the walk over the entries that an import hands to the driver.

#include "platform/AnsiString.h"

#include <cstddef>
#include <string_view>
#include <vector>

class TIniFile;

inline constexpr char ExchangeFileExtension[] = "xch";
// In the dialogs' own "name|pattern|" form; UTF-8.
inline constexpr char ExchangeFileFilter[] = "Файлы импорта/экспорта(*.xch)|*.xch|Все файлы|*.*|";

inline constexpr std::string_view ExchangeSectionECR = "ECR";
inline constexpr std::string_view ExchangeSectionValues = "Values";
inline constexpr std::string_view ExchangeSectionCaptions = "Captions";
inline constexpr std::string_view ExchangeSectionPictures = "Pictures";

// Keys of the "ECR" header, in the order the export writes them.
inline constexpr std::string_view ExchangeKeyModelNumber = "ModelNumber";
inline constexpr std::string_view ExchangeKeyModelDescription = "ModelDescription";
inline constexpr std::string_view ExchangeKeySerialNumber = "SerialNumber";
inline constexpr std::string_view ExchangeKeyVersion = "Version";
inline constexpr std::string_view ExchangeKeyCodePage = "CodePage";
inline constexpr std::string_view ExchangeKeyFiscal = "Fiscal";
inline constexpr std::string_view ExchangeKeyDate = "Date";
inline constexpr std::string_view ExchangeKeyTime = "Time";

// Control characters (below 32) become 0x7F followed by the code plus 32, so a caption stays on one line.
AnsiString EncodeCaption(std::string_view text);
// 0x7F and the next byte become that byte minus 32. A 0x7F ending the text escapes nothing and is
// dropped.
AnsiString DecodeCaption(std::string_view text);

// "Values": the purpose in decimal, the number in the general form of the current number format. A
// number that text cannot carry (NaN, infinite, beyond the range once rounded) raises Exception naming
// the purpose.
void WriteValueEntry(TIniFile& file, int purpose, double value);
// "Captions": the purpose in decimal, the encoded text between double quotation marks.
void WriteCaptionEntry(TIniFile& file, int purpose, const AnsiString& text);

// "Pictures", picture after picture: the running number from 1 as key, each driver record as it stands,
// and an empty entry closing each picture. What an import would read back differently raises Exception
// naming the driver's picture number instead.
class TPictureWriter final {
public:
    explicit TPictureWriter(TIniFile& File) : FFile(File) {}
    // Between double quotation marks when blanks or a pair of quotes enclose it, so the import's
    // trimming gives it back whole; an empty record or one with a line break cannot be carried.
    void Record(int Picture, const AnsiString& Text);
    // A picture without records cannot be carried; Closed writes the empty entry that ends it.
    void End(int Picture, bool Closed);
    int Written() const { return FNextKey - 1; }

private:
    TIniFile& FFile;
    int FNextKey = 1;
    int FPictureRecords = 0;
};

// Receives the entries of an exchange file in the order an import hands them to the driver.
class TExchangeVisitor {
public:
    virtual ~TExchangeVisitor() = default;
    virtual void Value(int purpose, double number) = 0;
    virtual void Caption(int purpose, const AnsiString& text) = 0;
    virtual void PictureRecord(const AnsiString& record) = 0;
    virtual void PictureEnd() = 0;
};

// What an import hands the driver, every key and value converted beforehand, so that a file that
// does not convert reaches none of the register.
class TImportEntries final {
public:
    // Keys of "Values" and "Captions" in decimal, "Values" numbers in the current number format, captions
    // decoded. Raises EConvertError naming section and key of the first entry that does not convert.
    explicit TImportEntries(const TIniFile& file);

    // All of "Values", then "Captions", then "Pictures", each in file order, whatever the order of the
    // sections.
    void Walk(TExchangeVisitor& visitor) const;
    // The entries Walk hands on: the keys of the three sections.
    std::size_t Count() const { return FValues.size() + FCaptions.size() + FPictures.size(); }

private:
    struct TValue final {
        int Purpose;
        double Number;
    };
    struct TCaption final {
        int Purpose;
        AnsiString Text;
    };

    std::vector<TValue> FValues;
    std::vector<TCaption> FCaptions;
    std::vector<AnsiString> FPictures; // a record, or empty to close a picture
};
