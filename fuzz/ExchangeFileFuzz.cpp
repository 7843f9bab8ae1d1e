// Any bytes as an exchange file: parsing and the walk an import makes either hand entries on or stop
// with a conversion error, and never hand on more entries than the file holds.

#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

class CountingVisitor final : public TExchangeVisitor {
public:
    std::size_t Entries = 0;
    void Value(int, const TValueText& value) override {
        value.Number(); // converts, or stops the walk as it stops an import
        ++Entries;
    }
    void Caption(int, const AnsiString&) override { ++Entries; }
    void PictureRecord(const AnsiString&) override { ++Entries; }
    void PictureEnd() override { ++Entries; }
};

std::size_t Walk(const TIniFile& file) {
    CountingVisitor visitor;
    try {
        WalkImportEntries(file, visitor);
    } catch (const EConvertError&) {
    }
    return visitor.Entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TIniFile file = TIniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t entries = Walk(file);
    if (entries > ImportEntryCount(file))
        std::abort();
    return 0;
}
