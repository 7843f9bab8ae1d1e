// Any bytes as an exchange file: the entries an import would hand on either convert, all of them and
// no more than the file holds, or the file is refused with a conversion error.

#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

class CountingVisitor final : public TExchangeVisitor {
public:
    std::size_t Entries = 0;
    void Value(int, double) override { ++Entries; }
    void Caption(int, const AnsiString&) override { ++Entries; }
    void PictureRecord(const AnsiString&) override { ++Entries; }
    void PictureEnd() override { ++Entries; }
};

std::size_t KeyCount(const TIniFile& file) {
    return file.KeyCount(ExchangeSectionValues) + file.KeyCount(ExchangeSectionCaptions) +
           file.KeyCount(ExchangeSectionPictures);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TIniFile file = TIniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const TImportEntries entries(file);
        CountingVisitor visitor;
        entries.Walk(visitor);
        if (visitor.Entries != entries.Count() || entries.Count() != KeyCount(file))
            std::abort();
    } catch (const EConvertError&) {
    }
    return 0;
}
