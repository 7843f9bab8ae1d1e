/*
 * Builds the settings a fresh register of a given model starts with. FactorySettings finds the
 * model's profile and then writes in layers: filler made by formula for each purpose, then the
 * settings with fixed contents, then the model's own exceptions. Later layers overwrite earlier
 * ones, so their order matters. The result depends on the model number alone, which lets a saved
 * state be laid over the same base again.
 */
#include "emulator/RegisterModels.h"

#include "emulator/ResultCodes.h"
#include "platform/Exception.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

struct ModelProfile {
    int Model;
    const char16_t* Description;
    const char16_t* SerialNumber;
    const char16_t* ROMVersion;
    int Build;
    bool Fiscal;
    bool Pictures;
    int Salt; // varies which of the other purposes a model lacks
    // The highest value purpose the model knows; the filler marks those above it NotSupported.
    int LastValuePurpose;
    int LastCaptionPurpose;
    const char16_t* Password;
    int PasswordLength;
    int ClicheLength;
    int PaymentNameLength;
};

constexpr ModelProfile Profiles[] = {
    {101, u"ВИРОВОРИ-ЗЕДЕДА 101К", u"00101734", u"2.04", 1187, false, true, 3, 322, 290, u"00000000", 8, 36,
     16},
    {102, u"ВИРОВОРИ-ЗЕДЕДА 102Ф", u"00204518", u"3.10", 4512, true, true, 0, 346, 302, u"0000", 8, 40, 18},
    {104, u"ВИРОВОРИ-ЗЕДЕДА 104Ф", u"00417002", u"3.02", 3960, true, false, 7, 322, 280, u"0000", 4, 32, 18},
};

const ModelProfile* FindProfile(int model) {
    const auto found = std::find_if(std::begin(Profiles), std::end(Profiles),
                                    [model](const ModelProfile& p) { return p.Model == model; });
    return found == std::end(Profiles) ? nullptr : found;
}

// Codes that say "no such setting" and that an export still skips.
constexpr int GenericCodes[] = {ResultCodes::InvalidValue, ResultCodes::NotSupported, ResultCodes::WrongTable,
                                ResultCodes::WrongRow, ResultCodes::WrongField};

// Returns 0 for a supported purpose, otherwise the code it answers. Model 102 has salt 0, so value
// purpose 69 gives 69 * 7 = 483, which is divisible by 23; 69 / 23 = 3 then picks the fourth code,
// WrongRow. The multipliers and moduli in use share no factor, so one purpose in each run of
// modulus is lacking.
int GenericSupport(int purpose, int multiplier, int modulus, int salt, int last) {
    if (purpose > last)
        return ResultCodes::NotSupported;
    if ((purpose * multiplier + salt) % modulus == 0)
        return GenericCodes[(purpose / modulus) % std::size(GenericCodes)];
    return 0;
}

WideString Wide(const QString& text) {
    return text.toStdU16String();
}

void FillGenericValues(RegisterSettings& s, const ModelProfile& p) {
    for (int purpose = 0; purpose < ValuePurposeCount; ++purpose) {
        ValueSetting& v = s.Values[purpose];
        v.Support = GenericSupport(purpose, 7, 23, p.Salt, p.LastValuePurpose);
        // Some values get a fraction and the others stay within 0 to 255: purpose 20 holds 20.5,
        // purpose 10 holds 370 % 256 = 114.
        v.Value = purpose % 17 == 3 ? purpose + 0.5 : (purpose * 37) % 256;
    }
}

void FillGenericCaptions(RegisterSettings& s, const ModelProfile& p) {
    for (int purpose = 0; purpose < CaptionPurposeCount; ++purpose) {
        CaptionSetting& c = s.Captions[purpose];
        c.Support = GenericSupport(purpose, 5, 19, p.Salt, p.LastCaptionPurpose);
        // Limits run from 16 to 40, and the longest filler text, with a three-digit purpose, has
        // 12 characters, so the cut to MaxLength removes nothing. Purposes divisible by 7 keep an
        // empty text.
        c.MaxLength = 16 + purpose % 25;
        if (purpose % 7 != 0)
            c.Text = Wide(QStringLiteral("Параметр %1").arg(purpose).left(c.MaxLength));
    }
}

void SetValue(RegisterSettings& s, int purpose, double value, ValueRange range) {
    ValueSetting& v = s.Values[purpose];
    // Clears whatever code the filler put here, so a setting written this way is present on each
    // model unless a later step withdraws it. ReadOnly is left as it was.
    v.Support = 0;
    v.Value = value;
    v.Range = std::move(range);
}

void SetCaption(RegisterSettings& s, int purpose, const char16_t* text, int maxLength) {
    CaptionSetting& c = s.Captions[purpose];
    c.Support = 0;
    // The text is stored uncut, so a literal passed in must fit the smallest maxLength among the
    // profiles.
    c.Text = text;
    c.MaxLength = maxLength;
}

ValueRange Codes(std::initializer_list<int> codes) {
    // Min and Max go unused while the list has entries.
    return ValueRange{0, 0, codes};
}
ValueRange Between(double min, double max) {
    return ValueRange{min, max, {}};
}

// The seventeen common settings, the payment settings and the cliche lines.
void FillPageSettings(RegisterSettings& s, const ModelProfile& p) {
    const ValueRange onOff = Codes({0, 1});
    SetCaption(s, 121, p.Password, p.PasswordLength);
    SetValue(s, 198, 1, onOff);
    SetValue(s, 52, 0, onOff);
    SetValue(s, 46, 1, onOff);
    SetValue(s, 55, 0, onOff);
    SetValue(s, 213, 1, onOff);
    SetValue(s, 214, 0, onOff);
    SetValue(s, 51, 0, onOff);
    SetValue(s, 8, 1, Codes({0, 1, 2, 3, 4}));
    SetValue(s, 196, 0, onOff);
    SetValue(s, 60, 3, Between(0, 255));
    SetValue(s, 0, p.Model == 101 ? 12 : 1, Between(1, 9999));
    SetValue(s, 45, 1, onOff);
    SetValue(s, 73, 1, onOff);
    SetValue(s, 207, 1, Codes({0, 1, 2, 3}));
    SetValue(s, 253, 0, onOff);
    SetValue(s, 34, p.Model == 101 ? 4 : 9, Codes({1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const ValueRange usage = Codes({0, 1, 2});
    SetValue(s, 2, 2, usage);
    SetValue(s, 3, 1, usage);
    SetValue(s, 41, 0, usage);
    SetValue(s, 322, 4, Codes({1, 2, 3, 4, 5, 6, 7}));

    const int n = p.PaymentNameLength;
    SetCaption(s, 66, u"НАЛИЧНЫМИ", n);
    SetCaption(s, 67, u"ПЛАТ.КАРТОЙ", n);
    SetCaption(s, 68, u"КРЕДИТОМ", n);
    SetCaption(s, 223, u"ТАРОЙ", n);
    SetCaption(s, 224, u"СЕРТИФИКАТОМ", n);
    SetCaption(s, 225, u"ПОДАР.\tКАРТОЙ", n);
    SetCaption(s, 226, u"ЧЕКОМ", n);
    SetCaption(s, 227, u"БОНУСАМИ", n);
    SetCaption(s, 228, u"ВАУЧЕРОМ", n);

    const char16_t* const cliche[] = {u"ООО \"РОМАШКА\"",
                                      u"г. Москва, ул. Ленина, д. 1",
                                      u"ИНН 7701234567",
                                      u"ДОБРО ПОЖАЛОВАТЬ!",
                                      u"",
                                      u"СПАСИБО ЗА ПОКУПКУ!",
                                      u"ЖДЕМ ВАС СНОВА",
                                      u"",
                                      u"  Тел. 8-800-000-00-00",
                                      u""};
    for (int line = 0; line < 10; ++line)
        SetCaption(s, 69 + line, cliche[line], p.ClicheLength);
}

void FillModelDifferences(RegisterSettings& s, int model) {
    for (int purpose : {1, 7})
        s.Values[purpose].ReadOnly = true;
    // Read-only does not imply supported: on model 102 caption 0 also answers InvalidValue,
    // because 0 * 5 + 0 is divisible by 19.
    for (int purpose : {0, 1})
        s.Captions[purpose].ReadOnly = true;
    switch (model) {
    case 101:
        // Has to come after the page settings, where SetValue made 253 supported.
        s.Values[253].Support = ResultCodes::NotSupported;
        for (int purpose : {226, 227, 228})
            s.Captions[purpose].Support = ResultCodes::WrongField;
        s.Captions[67].ReadOnly = true;
        break;
    case 104:
        // The shift-open codes are not written to a state file; loading gets them back by running
        // this step again.
        s.Values[60].ShiftOpenSupport = ResultCodes::ShiftOpen;
        s.Captions[78].ShiftOpenSupport = ResultCodes::WrongFormat;
        break;
    default:
        break;
    }
}

std::vector<StatusPicture> FactoryPictures() {
    return {{u"0;24;00FF00FF00FF00FF00FF00FF", u"1;24;FF00FF00FF00FF00FF00FF00",
             u"2;24;0F0F0F0F0F0F0F0F0F0F0F0F"},
            {u"0;16;FFFF0000FFFF0000", u"1;16;0000FFFF0000FFFF"}};
}

} // namespace

std::vector<int> KnownModels() {
    std::vector<int> models;
    for (const ModelProfile& p : Profiles)
        models.push_back(p.Model);
    return models;
}

bool IsKnownModel(int model) {
    return FindProfile(model) != nullptr;
}

RegisterSettings FactorySettings(int model) {
    const ModelProfile* profile = FindProfile(model);
    if (!profile)
        throw Exception(QStringLiteral("Неизвестная модель ККМ: %1").arg(model));
    RegisterSettings s;
    // Filled by position, so the order must follow RegisterHeader; 1251 goes to CodePage.
    s.Header = {model, profile->Description, profile->SerialNumber, profile->ROMVersion, profile->Build,
                1251,  profile->Fiscal};
    FillGenericValues(s, *profile);
    FillGenericCaptions(s, *profile);
    FillPageSettings(s, *profile);
    FillModelDifferences(s, model);
    s.PicturesSupported = profile->Pictures;
    if (profile->Pictures)
        s.Pictures = FactoryPictures();
    return s;
}
