// Export, import into another register, export again: the settings arrive as they left.

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "tests/support/RegisterFixture.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"

#include <map>

namespace {

using TEntries = std::map<int, AnsiString>;

TEntries EntriesOf(const TIniFile& file, std::string_view section) {
    TEntries entries;
    for (const AnsiString& key : file.ReadSection(section))
        entries[std::stoi(key)] = file.ReadString(section, key, {});
    return entries;
}

class ExchangeRoundTripTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    void TearDown() override { SetDecimalSeparator(FSeparator); }

    TIniFile Export(const RegisterFixture& from, const QString& name) {
        OleVariant driver = from.Driver();
        TNoExchangeProgress progress;
        ExportToFile(driver, FullSelection(), Folder.filePath(name), progress);
        return TIniFile::Load(Folder.filePath(name));
    }
    void Import(const RegisterFixture& into, const QString& name) {
        OleVariant driver = into.Driver();
        TNoExchangeProgress progress;
        ImportFromFile(driver, Folder.filePath(name), progress);
    }

    QTemporaryDir Folder;

private:
    char FSeparator = DecimalSeparator();
};

TEST_P(ExchangeRoundTripTest, aRegisterOfTheSameModelEndsUpWithTheSameSettings) {
    RegisterFixture source;
    SimulatedRegister& device = source.Register();
    const double values[] = {0.5, -3, 987654321.25, 1.5e-6, 123456.789};
    for (int i = 0; i < 5; ++i)
        device.SetStoredValue(10 + i, values[i]);
    const WideString captions[] = {u" Касса ", u"\"", u"", u"строка 1\r\nстрока 2", u"\t'кавычки'\t"};
    for (int i = 0; i < 5; ++i) {
        device.SetCaptionSupport(40 + i, 0);
        device.SetMaxCaptionLength(40 + i, 40);
        device.SetStoredCaption(40 + i, captions[i]);
    }
    device.SetPictures({{u"a;1", u"a;2", u"a;3"}, {u"b;1", u"b;2"}});
    RegisterFixture target;

    const TIniFile first = Export(source, QStringLiteral("first.xch"));
    Import(target, QStringLiteral("first.xch"));
    const TIniFile second = Export(target, QStringLiteral("second.xch"));

    EXPECT_EQ(EntriesOf(second, "Values"), EntriesOf(first, "Values"));
    EXPECT_EQ(EntriesOf(second, "Captions"), EntriesOf(first, "Captions"));
    EXPECT_EQ(EntriesOf(second, "Pictures"), EntriesOf(first, "Pictures"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(target.Register().StoredValue(10 + i), values[i]);
        EXPECT_EQ(target.Register().StoredCaption(40 + i), captions[i]);
    }
    EXPECT_EQ(target.Register().Pictures(), device.Pictures());
}

TEST_P(ExchangeRoundTripTest, aRegisterOfAnotherModelTakesWhatItAccepts) {
    RegisterFixture source(102);
    RegisterFixture target(101);
    const RegisterFixture untouched(101);

    const TIniFile first = Export(source, QStringLiteral("first.xch"));
    Import(target, QStringLiteral("first.xch"));
    const TIniFile second = Export(target, QStringLiteral("second.xch"));

    // Each entry of the second file is either what the first file carried, or, where the target refused
    // it, what the target had before.
    const TEntries before = EntriesOf(Export(untouched, QStringLiteral("before.xch")), "Captions");
    const TEntries firstCaptions = EntriesOf(first, "Captions");
    int taken = 0;
    for (const auto& [purpose, text] : EntriesOf(second, "Captions")) {
        const auto carried = firstCaptions.find(purpose);
        const bool same = carried != firstCaptions.end() && carried->second == text;
        taken += same ? 1 : 0;
        EXPECT_TRUE(same || before.at(purpose) == text) << purpose;
    }
    EXPECT_GT(taken, 100);
    const TEntries firstValues = EntriesOf(first, "Values");
    for (const auto& [purpose, number] : EntriesOf(second, "Values")) {
        if (target.Register().IsReadOnly(purpose, false) || !firstValues.count(purpose))
            continue;
        EXPECT_EQ(number, firstValues.at(purpose)) << purpose;
    }
    EXPECT_EQ(EntriesOf(second, "Pictures"), EntriesOf(first, "Pictures"));
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, ExchangeRoundTripTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

} // namespace
