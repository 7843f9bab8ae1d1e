/*
 * Compares the entries of an exchange file with a register by walking them through a visitor that
 * queries the driver. Numbers and captions are compared as the walk reaches them, while picture
 * records are only collected and need ComparePictures after the walk. Lines starting with S report
 * skipped entries and leave the difference flag alone.
 */
#include "xch/XchDiff.h"

#include "platform/IniFile.h"
#include "platform/automation/Automation.h"
#include "wizard/Wizard_ExchangeDriver.h"
#include "wizard/Wizard_Export.h"
#include "xch/XchShow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Quoted(const AnsiString& text) {
    return '"' + EscapedText(text) + '"';
}

class TDiffEntries final : public TExchangeVisitor {
public:
    TDiffEntries(OleVariant& Driver, std::ostream& Out) : FDriver(Driver), FOut(Out) {}

    void Value(int purpose, double number) override {
        // The driver takes the purpose through a property, so it is set before the call, and Value
        // is read only after the call returned 0.
        PutProperty(FDriver, u"ValuePurpose", purpose);
        if (!Answered(u"GetValue", "V", purpose))
            return;
        const double inRegister = GetProperty(FDriver, u"Value").ToDouble();
        // The comparison is exact, with no tolerance for rounding.
        if (inRegister != number)
            Differs() << "V " << purpose << ' ' << ShortestNumber(inRegister) << ' ' << ShortestNumber(number)
                      << '\n';
    }

    void Caption(int purpose, const AnsiString& text) override {
        // The register's text of these is not read, as an export does not read it.
        if (IsNeverExportedCaption(purpose)) {
            // Such a caption counts as a difference whenever the file holds one.
            Differs() << "C " << purpose << " - " << Quoted(text) << '\n';
            return;
        }
        PutProperty(FDriver, u"CaptionPurpose", purpose);
        if (!Answered(u"GetCaption", "C", purpose))
            return;
        const AnsiString inRegister = GetAnsiProperty(FDriver, u"Caption");
        if (inRegister != text)
            Differs() << "C " << purpose << ' ' << Quoted(inRegister) << ' ' << Quoted(text) << '\n';
    }

    void PictureRecord(const AnsiString& record) override { FFilePictures.push_back(record); }
    // The empty entry marks the end of a picture and takes a position of its own in the
    // comparison.
    void PictureEnd() override { FFilePictures.emplace_back(); }

    // The pictures are compared once the file's are all known, entry by entry as the file holds them.
    void ComparePictures() {
        // Without pictures in the file, those of the register are not looked at and make no
        // difference.
        if (FFilePictures.empty())
            return;
        TIniFile exported;
        if (ExportStatusPictures(FDriver, exported) == 0) {
            const int code = GetProperty(FDriver, u"ResultCode").ToInt();
            if (code == ResultNotSupported) {
                FOut << "S P " << code << '\n';
                return;
            }
        }
        std::vector<AnsiString> inRegister;
        for (const AnsiString& key : exported.ReadSection(ExchangeSectionPictures))
            inRegister.push_back(exported.ReadString(ExchangeSectionPictures, key, {}));
        // Entries are paired by position up to the longer side: with two in the register and three
        // in the file, the last line starts "P 3 -".
        for (std::size_t i = 0; i < std::max(inRegister.size(), FFilePictures.size()); ++i) {
            const std::optional<AnsiString> registerSide =
                i < inRegister.size() ? std::optional(inRegister[i]) : std::nullopt;
            const std::optional<AnsiString> fileSide =
                i < FFilePictures.size() ? std::optional(FFilePictures[i]) : std::nullopt;
            if (registerSide != fileSide)
                Differs() << "P " << i + 1 << ' ' << Side(registerSide) << ' ' << Side(fileSide) << '\n';
        }
    }

    bool AnyDifference() const { return FDiffers; }

private:
    // An existing entry is quoted even when empty, which keeps it apart from the '-' of a missing
    // one.
    static std::string Side(const std::optional<AnsiString>& entry) { return entry ? Quoted(*entry) : "-"; }

    std::ostream& Differs() {
        FDiffers = true;
        return FOut;
    }

    // As an export: false for a purpose the register lacks, which an import would skip too.
    bool Answered(std::u16string_view method, const char* kind, int purpose) {
        const int code = CallCode(FDriver, method);
        if (code == 0)
            return true;
        // Any other code ends the whole comparison; lines already printed stay in the output.
        if (!IsExportSkipCode(code))
            RaiseResultDescription(FDriver);
        FOut << "S " << kind << ' ' << purpose << ' ' << code << '\n';
        return false;
    }

    OleVariant& FDriver;
    std::ostream& FOut;
    std::vector<AnsiString> FFilePictures;
    bool FDiffers = false;
};

} // namespace

bool PrintDifferences(OleVariant& Driver, const TImportEntries& Entries, std::ostream& Out) {
    TDiffEntries diff(Driver, Out);
    Entries.Walk(diff);
    diff.ComparePictures();
    return diff.AnyDifference();
}
