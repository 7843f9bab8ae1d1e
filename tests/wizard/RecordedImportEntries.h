#pragma once
// The entries an import would hand the driver, one line each: "V<purpose>=<number>",
// "C<purpose>=<text>", "R<record>", and "E" for the end of a picture.

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "wizard/Wizard_ExchangeFile.h"

#include <string>
#include <vector>

class RecordingVisitor final : public TExchangeVisitor {
public:
    void Value(int purpose, double number) override {
        Log.push_back("V" + std::to_string(purpose) + "=" + FormatGeneral(number));
    }
    void Caption(int purpose, const AnsiString& text) override {
        Log.push_back("C" + std::to_string(purpose) + "=" + text);
    }
    void PictureRecord(const AnsiString& record) override { Log.push_back("R" + record); }
    void PictureEnd() override { Log.push_back("E"); }

    std::vector<std::string> Log;
};

inline std::vector<std::string> Walk(const std::string& bytes) {
    RecordingVisitor visitor;
    TImportEntries(TIniFile::Parse(bytes)).Walk(visitor);
    return visitor.Log;
}
