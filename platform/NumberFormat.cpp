/*
 * Converts between numbers and text with a process-wide decimal separator. Formatting takes exact
 * decimal digits from RoundedDigits and lays them out in fixed or exponent form. Parsing checks
 * the grammar by hand first and leaves the conversion to from_chars, whose own syntax differs in
 * signs and separator. Both directions for doubles read DecimalSeparator, so changing it between
 * writing and reading a text changes what is accepted.
 */
#include "platform/NumberFormat.h"

#include "platform/Blanks.h"
#include "platform/Exception.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int SignificantDigits = 15;
constexpr int MinFixedExponent = -5; // of 0.00001, the smallest magnitude written without exponent
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int ExactFractionDigits = 767;
// The longest text takes 2 + 767 + 5 = 774 characters, so to_chars always has room and its error
// code needs no check.
constexpr std::size_t ExactDigitsBufferSize = ExactFractionDigits + 16; // "d." and "e-324" around them

std::optional<char>& ChosenSeparator() {
    static std::optional<char> separator;
    return separator;
}

char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() > ' ' && point.front().unicode() < 0x7F)
        return static_cast<char>(point.front().unicode());
    return '.'; // a separator that is not one ASCII character cannot appear in single-byte number text
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The 15 significant digits of a finite non-zero value, exact ties rounded away from zero, and the
// decimal exponent of the first. The rounding works on the exact decimal expansion, which
// to_chars gives in full when asked for enough digits; rounding a shorter text would round twice.
std::string RoundedDigits(double value, int& exponent) {
    char buffer[ExactDigitsBufferSize];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, ExactFractionDigits);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t exponentMark = scientific.find('e');
    std::string_view exponentText = scientific.substr(exponentMark + 1);
    // to_chars writes exponents of zero and above with a plus sign, as in "e+00", and from_chars
    // does not accept one.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string digits;
    digits += scientific.front();
    digits.append(scientific.substr(2, SignificantDigits - 1)); // after "d."
    // Index 16 holds the 16th significant digit, because the point occupies index 1. As the
    // expansion is exact, this digit alone tells whether the rest is at least half a unit.
    if (scientific[SignificantDigits + 1] >= '5') {
        std::size_t at = digits.size();
        // The carry turns trailing nines into zeros and raises the digit before them. When all 15
        // are nines, "1" goes in front, the last zero is dropped to keep 15 digits, and the
        // exponent grows by one.
        while (at > 0 && digits[at - 1] == '9')
            digits[--at] = '0';
        if (at == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[at - 1];
        }
    }
    return digits;
}

[[noreturn]] void RaiseNotFloat(std::string_view text) {
    throw EConvertError(QStringLiteral("\"%1\" не является числом").arg(AnsiToQString(text)));
}

[[noreturn]] void RaiseNotInteger(std::string_view text) {
    throw EConvertError(QStringLiteral("\"%1\" не является целым числом").arg(AnsiToQString(text)));
}

} // namespace

char DecimalSeparator() {
    std::optional<char>& chosen = ChosenSeparator();
    // The system locale is asked once, on first use; the answer then stays until
    // SetDecimalSeparator replaces it.
    if (!chosen)
        chosen = SystemDecimalSeparator();
    return *chosen;
}

void SetDecimalSeparator(char separator) {
    ChosenSeparator() = separator;
}

AnsiString FormatGeneral(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0"; // negative zero too
    const bool negative = value < 0;
    int exponent = 0;
    std::string digits = RoundedDigits(value, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const char separator = DecimalSeparator();

    AnsiString text = negative ? "-" : "";
    // The exponent is the one after rounding: 999999999999999.9 rounds up to 1 with exponent 15
    // and so is written as "1E15".
    if (exponent >= SignificantDigits || exponent < MinFixedExponent) {
        text += digits.front();
        if (digits.size() > 1)
            text.append(1, separator).append(digits, 1);
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        // For 1234.5 the exponent 3 means four whole digits, so "12345" is split after "1234". For
        // 1200 only "12" is left after trimming, and two zeros are added back.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text.append(digits).append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole).append(1, separator).append(digits, whole);
        }
    } else {
        // For 0.00012 the exponent is -4, which puts three zeros between the separator and "12".
        text.append(1, '0')
            .append(1, separator)
            .append(static_cast<std::size_t>(-exponent - 1), '0')
            .append(digits);
    }
    return text;
}

double StrToFloat(std::string_view text) {
    const std::string_view number = TrimBlanks(text);
    const char separator = DecimalSeparator();
    std::size_t at = 0;
    if (at < number.size() && (number[at] == '+' || number[at] == '-'))
        ++at;
    const std::size_t wholeStart = at;
    at = SkipDigits(number, at);
    std::size_t digitCount = at - wholeStart;
    std::size_t separatorAt = std::string_view::npos;
    if (at < number.size() && number[at] == separator) {
        separatorAt = at;
        const std::size_t fractionStart = at + 1;
        at = SkipDigits(number, fractionStart);
        digitCount += at - fractionStart;
    }
    // One digit on either side of the separator is enough, so ",5" and "5," pass when the
    // separator is a comma. This check also ensures that number is not empty before number.front()
    // is read below.
    if (digitCount == 0)
        RaiseNotFloat(text);
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        if (at < number.size() && (number[at] == '+' || number[at] == '-'))
            ++at;
        const std::size_t exponentStart = at;
        at = SkipDigits(number, at);
        if (at == exponentStart)
            RaiseNotFloat(text);
    }
    if (at != number.size())
        RaiseNotFloat(text);

    // from_chars reads the C locale's form: no '+' sign, '.' as separator.
    const std::size_t plusSign = number.front() == '+' ? 1 : 0;
    std::string canonical(number.substr(plusSign));
    // Dropping a plus sign shifts the text by one: in "+1,5" the separator is at 2, but at 1 in
    // canonical.
    if (separatorAt != std::string_view::npos)
        canonical[separatorAt - plusSign] = '.';
    double value = 0;
    const auto parsed = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != canonical.data() + canonical.size())
        RaiseNotFloat(text);
    return value;
}

int StrToInt(std::string_view text) {
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    // Refuses empty text, a lone sign and anything but digits after the sign. Blanks are not
    // trimmed here, so " 5" raises, unlike in StrToFloat.
    if (text.size() == (hasSign ? 1u : 0u) || SkipDigits(text, hasSign ? 1 : 0) != text.size())
        RaiseNotInteger(text);
    // from_chars takes '-' but not '+'.
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    int value = 0;
    // Only digits are left by now, so the one failure still possible is a value outside the range
    // of int.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        RaiseNotInteger(text);
    return value;
}
