// Export, import into another register, export again: the settings arrive as they left.

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "tests/support/RegisterFixture.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TEntries = std::map<int, AnsiString>;

// Keys become integers, so two files compare equal whatever the order of their entries. A key that
// does not start with a number makes std::stoi throw and fails the test.
TEntries EntriesOf(const TIniFile& file, std::string_view section) {
    TEntries entries;
    for (const AnsiString& key : file.ReadSection(section))
        entries[std::stoi(key)] = file.ReadString(section, key, {});
    return entries;
}

class ExchangeRoundTripTest : public ::testing::TestWithParam<char> {
protected:
    // The separator is global to the process. FSeparator captures the old one while the fixture is
    // being constructed, before SetUp changes it, and TearDown puts it back for the tests that
    // follow.
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    void TearDown() override { SetDecimalSeparator(FSeparator); }

    // Goes through a real file on disk and loads it again, so the returned entries are what an
    // import of the same name will read.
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
    // Each number has at most fifteen significant digits, so its text form leads back to the same
    // double and the exact comparison at the end is justified.
    const double values[] = {0.5, -3, 987654321.25, 1.5e-6, 123456.789};
    for (int i = 0; i < 5; ++i)
        device.SetStoredValue(10 + i, values[i]);
    const WideString captions[] = {u" Касса ", u"\"", u"", u"строка 1\r\nстрока 2", u"\t'кавычки'\t"};
    for (int i = 0; i < 5; ++i) {
        device.SetCaptionSupport(40 + i, 0);
        // Leaves room for the longest text, the two lines with their break (8 + 2 + 8 = 18
        // characters), so nothing is lost to a length limit.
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
    // The comparisons above look only at the two files; these read the target register itself, so
    // a fault that both exports shared would still show.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(target.Register().StoredValue(10 + i), values[i]);
        EXPECT_EQ(target.Register().StoredCaption(40 + i), captions[i]);
    }
    EXPECT_EQ(target.Register().Pictures(), device.Pictures());
}

TEST_P(ExchangeRoundTripTest, aRegisterOfAnotherModelTakesWhatItAccepts) {
    RegisterFixture source(102);
    RegisterFixture target(101);
    // A third register of the target's model that never imports anything. Its export supplies the
    // captions the target held before, since the target itself is changed by then.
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
    // Without this the loop would also pass if the target had refused every caption and merely
    // kept its own.
    EXPECT_GT(taken, 100);
    const TEntries firstValues = EntriesOf(first, "Values");
    for (const auto& [purpose, number] : EntriesOf(second, "Values")) {
        // Read-only values keep the target's own number, and a purpose the source did not export
        // has nothing to be compared with.
        if (target.Register().IsReadOnly(purpose, false) || !firstValues.count(purpose))
            continue;
        EXPECT_EQ(number, firstValues.at(purpose)) << purpose;
    }
    EXPECT_EQ(EntriesOf(second, "Pictures"), EntriesOf(first, "Pictures"));
}

// Every setting a register of the model lets the operator change gets a new value: numbers the file
// carries exactly, captions with blanks, quotes, line breaks and nothing at all, and status pictures with
// blanks, quotes and empty pieces. An export of it, imported into a new register of the same model,
// leaves that register in the same state.
class ModelRoundTripTest : public ::testing::TestWithParam<std::tuple<int, char>> {
protected:
    void SetUp() override { SetDecimalSeparator(std::get<1>(GetParam())); }
    void TearDown() override { SetDecimalSeparator(FSeparator); }

private:
    char FSeparator = DecimalSeparator();
};

// Picks a number that differs from the present one and that the range accepts. For a range of 0 to
// 100 without codes the candidates are 50.25, -13, 100 and 0, tried in that order; the fractions
// exercise the decimal separator. Where a list of codes exists, only those are tried. If no
// candidate fits, the old value is returned and the setting stays as it is.
double ChangedValue(const ValueSetting& setting) {
    const ValueRange& range = setting.Range;
    std::vector<double> candidates;
    if (!range.Codes.empty())
        candidates.assign(range.Codes.begin(), range.Codes.end());
    else
        candidates = {(range.Min + range.Max) / 2 + 0.25, -(range.Max - range.Min) / 8 - 0.5, range.Max,
                      range.Min};
    for (double candidate : candidates)
        if (candidate != setting.Value && range.Accepts(candidate))
            return candidate;
    return setting.Value;
}

void ChangeEverythingChangeable(SimulatedRegister& device) {
    // Support and limits are read once, before the first change, so the choices below do not
    // depend on what has already been stored.
    const RegisterSettings settings = device.Settings();
    for (int purpose = 0; purpose < ValuePurposeCount; ++purpose) {
        const ValueSetting& setting = settings.Values[static_cast<std::size_t>(purpose)];
        if (setting.Support == 0 && !setting.ReadOnly)
            device.SetStoredValue(purpose, ChangedValue(setting));
    }
    const WideString texts[] = {
        u" Касса ", u"\"", u"", u"строка 1\r\nстрока 2", u"\t'кавычки'\t", u"\"ООО \"Ромашка\"\"",
        u" ",       u"''"};
    // Advances only when a caption is really changed, so the eight texts are handed out in turn
    // without gaps, however many purposes are skipped.
    std::size_t next = 0;
    for (int purpose = 0; purpose < CaptionPurposeCount; ++purpose) {
        const CaptionSetting& setting = settings.Captions[static_cast<std::size_t>(purpose)];
        if (setting.Support == 0 && !setting.ReadOnly && purpose != 121 && purpose != 249)
            device.SetStoredCaption(purpose, texts[next++ % std::size(texts)].substr(
                                                 0, static_cast<std::size_t>(setting.MaxLength)));
    }
    // These records are the hard cases for the file: outer blanks, enclosing marks, a lone quote
    // and empty pieces. None is wholly empty, as an empty entry ends a picture.
    if (settings.PicturesSupported)
        device.SetPictures({{u" 0;24;00FF00FF ", u"\"1;24;FF00FF00\"", u"'2;;'", u";;", u"3;;0F"},
                            {u"\""},
                            {u"  \t", u"''", u"\"\""}});
}

// One line per setting that differs, so a failure names what the round trip lost.
std::vector<std::string> Differences(const RegisterSettings& expected, const RegisterSettings& actual) {
    // Both sides are indexed by the sizes of the expected one, so the two settings must have lists
    // of equal length, as two registers of one model do here.
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < expected.Values.size(); ++p)
        if (!(expected.Values[p] == actual.Values[p]))
            lines.push_back("value " + std::to_string(p) + ": " + std::to_string(expected.Values[p].Value) +
                            " became " + std::to_string(actual.Values[p].Value));
    for (std::size_t p = 0; p < expected.Captions.size(); ++p)
        if (!(expected.Captions[p] == actual.Captions[p]))
            lines.push_back("caption " + std::to_string(p) + ": \"" +
                            QString::fromStdU16String(expected.Captions[p].Text).toStdString() +
                            "\" became \"" +
                            QString::fromStdU16String(actual.Captions[p].Text).toStdString() + "\"");
    // Only the counts are printed, so "3 became 3" means that the number of pictures is right but
    // their records differ.
    if (expected.Pictures != actual.Pictures)
        lines.push_back("status pictures differ: " + std::to_string(expected.Pictures.size()) + " became " +
                        std::to_string(actual.Pictures.size()));
    if (!(expected.Header == actual.Header) || expected.PicturesSupported != actual.PicturesSupported)
        lines.push_back("header or picture support differ");
    return lines;
}

TEST_P(ModelRoundTripTest, aNewRegisterOfTheModelTakesTheExportedStateWhole) {
    RegisterFixture source(std::get<0>(GetParam()));
    ChangeEverythingChangeable(source.Register());
    // Created after the source was changed and never altered by the test itself, so whatever it
    // shares with the changed source beyond the model's defaults must have come through the file.
    RegisterFixture target(std::get<0>(GetParam()));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.xch"));
    OleVariant from = source.Driver();
    OleVariant into = target.Driver();
    TNoExchangeProgress progress;

    ExportToFile(from, FullSelection(), file, progress);
    ImportFromFile(into, file, progress);

    // Comparing with an empty list, rather than asking for a plain yes or no, makes gtest print
    // each differing setting when the test fails.
    EXPECT_EQ(Differences(source.Register().Settings(), target.Register().Settings()),
              std::vector<std::string>{});
}

// Pairs each known model with both separators. The model number and the separator's name together
// keep the test names unique, for example "101comma".
INSTANTIATE_TEST_SUITE_P(Models, ModelRoundTripTest,
                         ::testing::Combine(::testing::ValuesIn(SimulatedRegister::KnownModels()),
                                            ::testing::Values('.', ',')),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == '.' ? "point" : "comma");
                         });

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, ExchangeRoundTripTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

} // namespace
