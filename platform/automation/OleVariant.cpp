/*
 * Converts variant values between booleans, integers, doubles, strings and dispatch interfaces by
 * switching on the held type. Both kinds of string go through StringValue and, where a number is
 * wanted, ParseNumber; integers from doubles or text also pass RoundToInt. A value with no
 * conversion falls out of its switch into CannotConvert, which throws.
 */
#include "platform/automation/OleVariant.h"

#include "platform/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void CannotConvert(VarType from, const char* to) {
    // Indexed by the numeric value of VarType, so the order must follow the enum; the last entry
    // reports a string reference as String.
    static const char* const names[] = {"Empty", "Boolean", "Integer", "Double", "String", "Dispatch", "String"};
    throw EVariantError(QStringLiteral("Invalid variant type conversion from %1 to %2")
                            .arg(QLatin1String(names[static_cast<int>(from)]), QLatin1String(to)));
}

std::string Narrow(const WideString& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // One character beyond ASCII empties the whole result, which ParseNumber then rejects as
        // blank.
        if (c > 0x7F)
            return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Number text as OLE reads it: blanks around, an optional sign, digits, point, exponent.
bool ParseNumber(const WideString& text, double& value) {
    std::string s = Narrow(text);
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    s = s.substr(first, last - first + 1);
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    // The whole text must be consumed: "12" passes, "12a" stops early and fails. Infinity and NaN,
    // which from_chars can read, are refused too.
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// OLE rounds half to even when a double becomes an integer.
std::int32_t RoundToInt(double value, VarType from) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected as well.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        CannotConvert(from, "Integer");
    return static_cast<std::int32_t>(rounded);
}

WideString Widen(std::string_view text) { return WideString(text.begin(), text.end()); }

const WideString EmptyString;

} // namespace

OleVariant OleVariant::ByRef(WideString* target) {
    OleVariant v;
    v.FType = VarType::StringRef;
    v.FRef = target;
    return v;
}

const WideString& OleVariant::StringValue() const {
    if (FType == VarType::String)
        return FString;
    if (FType == VarType::StringRef && FRef)
        return *FRef;
    // A reference is returned, so the fallback has to be an object that outlives the call.
    return EmptyString;
}

bool OleVariant::ToBool() const {
    switch (FType) {
    case VarType::Empty:
        return false;
    case VarType::Bool:
    case VarType::Int:
        return FInt != 0;
    case VarType::Double:
        return FDouble != 0;
    case VarType::String:
    case VarType::StringRef: {
        // The words are tried before numbers, in any case and with blanks trimmed: " TRUE " is
        // true, "0.0" is false, "yes" raises.
        const QString text = QString::fromStdU16String(StringValue()).trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double number = 0;
        if (ParseNumber(StringValue(), number))
            return number != 0;
        break;
    }
    case VarType::Dispatch:
        break;
    }
    CannotConvert(FType, "Boolean");
}

std::int32_t OleVariant::ToInt() const {
    switch (FType) {
    case VarType::Empty:
        return 0;
    case VarType::Bool:
        // True becomes -1, the OLE value for it, although ToBool accepts any nonzero number.
        return FInt ? -1 : 0;
    case VarType::Int:
        return FInt;
    case VarType::Double:
        return RoundToInt(FDouble, FType);
    case VarType::String:
    case VarType::StringRef: {
        double number = 0;
        if (ParseNumber(StringValue(), number))
            return RoundToInt(number, FType);
        break;
    }
    case VarType::Dispatch:
        break;
    }
    CannotConvert(FType, "Integer");
}

double OleVariant::ToDouble() const {
    switch (FType) {
    case VarType::Empty:
        return 0;
    case VarType::Bool:
        return FInt ? -1 : 0;
    case VarType::Int:
        return FInt;
    case VarType::Double:
        return FDouble;
    case VarType::String:
    case VarType::StringRef: {
        double number = 0;
        if (ParseNumber(StringValue(), number))
            return number;
        break;
    }
    case VarType::Dispatch:
        break;
    }
    CannotConvert(FType, "Double");
}

WideString OleVariant::ToString() const {
    switch (FType) {
    case VarType::Empty:
        return {};
    case VarType::Bool:
        return FInt ? u"True" : u"False";
    case VarType::Int:
        return Widen(std::to_string(FInt));
    case VarType::Double: {
        char buffer[32];
        // Gives the shortest text that reads back to the same double, with a point whatever the
        // locale; 32 characters are enough for that.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, FDouble);
        return Widen(std::string_view(buffer, result.ptr - buffer));
    }
    case VarType::String:
    case VarType::StringRef:
        return StringValue();
    case VarType::Dispatch:
        break;
    }
    CannotConvert(FType, "String");
}

IDispatch* OleVariant::ToDispatch() const {
    // The pointer is borrowed: no reference is added, so it is good only while a variant or
    // someone else holds the interface.
    if (FType == VarType::Dispatch && FDispatch)
        return FDispatch.get();
    CannotConvert(FType, "Dispatch");
}
