/*
 * Turns register settings into a JSON document and back. Saving writes the whole text through a
 * temporary file; loading reads all bytes, parses them, starts from the model's factory settings
 * and lays the stored fields over them. Ranges and shift-open codes are not stored, so they come
 * from the factory settings on each load. Parse errors and unfit content end in one kind of error
 * that names the file.
 */
#include "emulator/RegisterStateFile.h"

#include "emulator/RegisterModels.h"
#include "platform/Exception.h"

#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Loading accepts this number alone, so raising it makes existing files unreadable. A new field
// can instead be read with a default, as shiftOpen is.
constexpr int FormatVersion = 1;

std::string Utf8(const WideString& text) {
    return QString::fromStdU16String(text).toStdString();
}
WideString Wide(const std::string& text) {
    return QString::fromStdString(text).toStdU16String();
}

json ToJson(const RegisterSettings& s) {
    json values = json::array();
    for (int p = 0; p < ValuePurposeCount; ++p) {
        const ValueSetting& v = s.Values[p];
        values.push_back(
            {{"purpose", p}, {"support", v.Support}, {"value", v.Value}, {"readOnly", v.ReadOnly}});
    }
    json captions = json::array();
    for (int p = 0; p < CaptionPurposeCount; ++p) {
        const CaptionSetting& c = s.Captions[p];
        captions.push_back({{"purpose", p},
                            {"support", c.Support},
                            {"text", Utf8(c.Text)},
                            {"maxLength", c.MaxLength},
                            {"readOnly", c.ReadOnly}});
    }
    json pictures = json::array();
    for (const StatusPicture& picture : s.Pictures) {
        json records = json::array();
        for (const WideString& record : picture)
            records.push_back(Utf8(record));
        pictures.push_back(std::move(records));
    }
    const RegisterHeader& h = s.Header;
    return {{"format", FormatVersion},
            {"model", h.Model},
            {"header",
             {{"description", Utf8(h.Description)},
              {"serialNumber", Utf8(h.SerialNumber)},
              {"romVersion", Utf8(h.ROMVersion)},
              {"build", h.Build},
              {"codePage", h.CodePage},
              {"fiscal", h.Fiscal}}},
            {"values", std::move(values)},
            {"captions", std::move(captions)},
            {"picturesSupported", s.PicturesSupported},
            {"pictures", std::move(pictures)},
            {"shiftOpen", s.ShiftOpen}};
}

// Raised for content that parses as JSON but is no state file.
struct BadContent {
    // The reason alone; LoadRegisterState adds the file name, which FromJson does not know.
    QString What;
};

// Picks the slot by the purpose stored in the item, not by the item's place in the array. The
// bound comes from the table itself, so values and captions share this code, and the check must
// precede the indexing because operator[] makes none.
template <class Table> auto& Entry(Table& table, const json& item) {
    const int purpose = item.at("purpose").get<int>();
    if (purpose < 0 || purpose >= static_cast<int>(table.size()))
        throw BadContent{QStringLiteral("назначение %1 вне допустимого диапазона").arg(purpose)};
    return table[purpose];
}

RegisterSettings FromJson(const json& j) {
    if (j.at("format").get<int>() != FormatVersion)
        throw BadContent{QStringLiteral("неизвестная версия формата")};
    const int model = j.at("model").get<int>();
    // Checked before FactorySettings, whose own exception would pass the handlers in
    // LoadRegisterState and leave the file unnamed.
    if (!IsKnownModel(model))
        throw BadContent{QStringLiteral("неизвестная модель %1").arg(model)};
    RegisterSettings s = FactorySettings(model);
    const json& h = j.at("header");
    s.Header.Description = Wide(h.at("description").get<std::string>());
    s.Header.SerialNumber = Wide(h.at("serialNumber").get<std::string>());
    s.Header.ROMVersion = Wide(h.at("romVersion").get<std::string>());
    s.Header.Build = h.at("build").get<int>();
    s.Header.CodePage = h.at("codePage").get<int>();
    s.Header.Fiscal = h.at("fiscal").get<bool>();
    // Purposes absent from the file keep their factory values, and of two items with the same
    // purpose the later one wins. A missing key or a wrong type makes at() or get() throw a json
    // exception.
    for (const json& item : j.at("values")) {
        ValueSetting& v = Entry(s.Values, item);
        v.Support = item.at("support").get<int>();
        v.Value = item.at("value").get<double>();
        v.ReadOnly = item.at("readOnly").get<bool>();
    }
    for (const json& item : j.at("captions")) {
        CaptionSetting& c = Entry(s.Captions, item);
        c.Support = item.at("support").get<int>();
        c.Text = Wide(item.at("text").get<std::string>());
        c.MaxLength = item.at("maxLength").get<int>();
        c.ReadOnly = item.at("readOnly").get<bool>();
    }
    s.PicturesSupported = j.at("picturesSupported").get<bool>();
    // Pictures are replaced as a whole. Without the clear, the factory ones would stay in front of
    // the stored ones and the list would grow with each load and save.
    s.Pictures.clear();
    for (const json& picture : j.at("pictures")) {
        StatusPicture& records = s.Pictures.emplace_back();
        for (const json& record : picture)
            records.push_back(Wide(record.get<std::string>()));
    }
    // Files saved before registers kept their shift have it closed.
    s.ShiftOpen = j.value("shiftOpen", false);
    return s;
}

[[noreturn]] void Corrupt(const QString& fileName, const QString& what) {
    throw Exception(QStringLiteral("Файл состояния ККМ \"%1\" поврежден: %2").arg(fileName, what));
}

} // namespace

void SaveRegisterState(const RegisterSettings& settings, const QString& fileName) {
    const std::string text = ToJson(settings).dump(1);
    QSaveFile file(fileName);
    // The steps run in this order and stop at the first failure. Until commit() succeeds the
    // target keeps its old content, as QSaveFile writes elsewhere and renames at the end.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit())
        throw Exception(QStringLiteral("Не удается записать файл состояния ККМ \"%1\": %2")
                            .arg(fileName, file.errorString()));
}

RegisterSettings LoadRegisterState(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Не удается прочитать файл состояния ККМ \"%1\": %2")
                            .arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own, so without this test a broken read would be
    // reported as damaged content.
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Не удается прочитать файл состояния ККМ \"%1\": %2")
                            .arg(fileName, file.errorString()));
    try {
        return FromJson(json::parse(bytes.begin(), bytes.end()));
    } catch (const json::exception& error) {
        // Corrupt never returns, which is why no return follows the handlers.
        Corrupt(fileName, QString::fromUtf8(error.what()));
    } catch (const BadContent& error) {
        Corrupt(fileName, error.What);
    }
}
