/*
 * Turns the edit's text into an int and back, and judges for the base class whether the text is
 * acceptable. The text is the only store of the value, so reads parse it anew and stepping reads,
 * adds and writes back. Value() lets EConvertError through, while the two checks go through
 * ParsedText(), which turns it into an empty result.
 */
#include "components/RymIntNumberEdit.h"

#include "platform/Exception.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A step past the ends of int stops there instead of wrapping round to the other end.
int SaturatedSum(int value, std::int64_t step) {
    return int(std::clamp<std::int64_t>(std::int64_t(value) + step, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

} // namespace

TRymIntNumberEdit::TRymIntNumberEdit(QWidget* parent) : TRymCustomNumberEdit(parent) {}

int TRymIntNumberEdit::Value() const {
    return StrToInt(text().toStdString());
}

std::optional<int> TRymIntNumberEdit::ParsedText() const {
    try {
        return Value();
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

void TRymIntNumberEdit::SetValue(int value) {
    // Bounds with the maximum not above the minimum, as in the default 0 and 0, do not limit the
    // value here.
    if (FMaxValue > FMinValue)
        value = std::clamp(value, FMinValue, FMaxValue);
    const QString number = QString::number(value);
    if (number != text())
        SetText(number);
}

bool TRymIntNumberEdit::CheckNumberFormat(int, int separatorPosition, int integerDigits,
                                          int fractionDigits) const {
    // Counting digits is not enough: 9999999999 has ten, the default limit, but does not fit an
    // int.
    return integerDigits <= FIntDecimals && fractionDigits <= 0 && separatorPosition == 0 &&
           ParsedText().has_value();
}

bool TRymIntNumberEdit::CheckBounds(bool force) const {
    const std::optional<int> value = ParsedText();
    if (!value)
        return false;
    if ((force || MaxBoundCheck()) && *value > FMaxValue)
        return false;
    if ((force || MinBoundCheck()) && *value < FMinValue)
        return false;
    return true;
}

void TRymIntNumberEdit::StepUp() {
    SetValue(SaturatedSum(Value(), FIncrement));
    // Matters when SetValue did not clamp: with both bounds 0, a step up from -5 gives -4, then 0.
    if (Value() < FMinValue)
        SetValue(FMinValue);
}

void TRymIntNumberEdit::StepDown() {
    // Widened before negation, since the lowest int has no positive counterpart.
    SetValue(SaturatedSum(Value(), -std::int64_t(FIncrement)));
    if (Value() > FMaxValue)
        SetValue(FMaxValue);
}
