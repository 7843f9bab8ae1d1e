/*
 * Stores each variant in a plain structure whose type tag says which field counts, and reproduces
 * OLE's conversions without the system library. The conversion methods switch on the tag; text
 * goes through StringValue and ParseNumber, and RoundToInt guards the integer range. What cannot
 * be converted leaves its switch and ends in RaiseConversionError. The free functions at the end
 * give callers and implementers of Invoke the same access to arguments and error text as on
 * Windows.
 */
#include "platform/automation/OleVariant.h"

#include "platform/automation/VariantConversion.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string Narrow(const WideString& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // Number text is plain ASCII, so any other character makes the result empty and
        // ParseNumber fails on it.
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
    // Empty or blank text is no number, and this return also protects the substr and s[0] below.
    if (first == std::string::npos)
        return false;
    s = s.substr(first, last - first + 1);
    // The plus sign has to be skipped by hand because from_chars refuses it: "+7" is read from the
    // 7.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    // Trailing characters count as failure, so "1,5" stops at the comma and is rejected rather
    // than read as 1.
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// OLE rounds half to even when a double becomes an integer.
std::int32_t RoundToInt(double value, VarType from) {
    // Ties follow the current rounding mode, by default to even: 0.5 gives 0, 1.5 gives 2.
    const double rounded = std::nearbyint(value);
    // The check comes before the cast because casting an out-of-range double is undefined; NaN
    // fails both comparisons and raises too.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        RaiseConversionError(from, "Integer");
    return static_cast<std::int32_t>(rounded);
}

WideString Widen(std::string_view text) {
    return WideString(text.begin(), text.end());
}

} // namespace

OleVariant::OleVariant() = default;
OleVariant::OleVariant(bool v) {
    FData.Type = VarType::Bool;
    FData.Int = v ? 1 : 0;
}
OleVariant::OleVariant(int v) {
    FData.Type = VarType::Int;
    FData.Int = v;
}
OleVariant::OleVariant(double v) {
    FData.Type = VarType::Double;
    FData.Double = v;
}
OleVariant::OleVariant(std::u16string_view v) {
    FData.Type = VarType::String;
    FData.String = WideString(v);
}
OleVariant::OleVariant(DispatchPtr v) {
    FData.Type = VarType::Dispatch;
    FData.Dispatch = std::move(v);
}
// Copying a string reference copies the pointer, so both variants name the same target; a dispatch
// interface gains a reference through its ComPtr.
OleVariant::OleVariant(const OleVariant& other) = default;
// The tag is copied, not reset: a moved-from dispatch variant still says Dispatch but holds null,
// and ToDispatch then raises.
OleVariant::OleVariant(OleVariant&& other) noexcept = default;
OleVariant& OleVariant::operator=(const OleVariant& other) = default;
OleVariant& OleVariant::operator=(OleVariant&& other) noexcept = default;
OleVariant::~OleVariant() = default;

OleVariant OleVariant::ByRef(WideString* target) {
    OleVariant v;
    v.FData.Type = VarType::StringRef;
    // Only the address is kept, so the target must outlive this variant and its copies.
    v.FData.Ref = target;
    return v;
}

VarType OleVariant::Type() const {
    return FData.Type;
}

WideString OleVariant::StringValue() const {
    if (FData.Type == VarType::String)
        return FData.String;
    // Reads the target at the time of the call, so a change made by the callee is seen at once.
    if (FData.Type == VarType::StringRef && FData.Ref)
        return *FData.Ref;
    return {};
}

WideString* OleVariant::StringRefTarget() const {
    return FData.Type == VarType::StringRef ? FData.Ref : nullptr;
}

bool OleVariant::ToBool() const {
    switch (FData.Type) {
    case VarType::Empty:
        return false;
    case VarType::Bool:
    case VarType::Int:
        return FData.Int != 0;
    case VarType::Double:
        return FData.Double != 0;
    case VarType::String:
    case VarType::StringRef: {
        // The trimmed copy serves the word comparison only; ParseNumber strips blanks and tabs
        // itself.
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
    // Reached by a dispatch interface, or by text that is neither true, false nor a number.
    RaiseConversionError(FData.Type, "Boolean");
}

std::int32_t OleVariant::ToInt() const {
    switch (FData.Type) {
    case VarType::Empty:
        return 0;
    case VarType::Bool:
        return FData.Int ? -1 : 0;
    case VarType::Int:
        return FData.Int;
    case VarType::Double:
        return RoundToInt(FData.Double, FData.Type);
    case VarType::String:
    case VarType::StringRef: {
        double number = 0;
        // Text takes the same rounding as a double: "2.5" gives 2, and "3000000000" raises because
        // it exceeds 32 bits.
        if (ParseNumber(StringValue(), number))
            return RoundToInt(number, FData.Type);
        break;
    }
    case VarType::Dispatch:
        break;
    }
    RaiseConversionError(FData.Type, "Integer");
}

double OleVariant::ToDouble() const {
    switch (FData.Type) {
    case VarType::Empty:
        return 0;
    case VarType::Bool:
        return FData.Int ? -1 : 0;
    case VarType::Int:
        return FData.Int;
    case VarType::Double:
        return FData.Double;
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
    RaiseConversionError(FData.Type, "Double");
}

WideString OleVariant::ToString() const {
    switch (FData.Type) {
    case VarType::Empty:
        return {};
    case VarType::Bool:
        return FData.Int ? u"True" : u"False";
    case VarType::Int:
        return Widen(std::to_string(FData.Int));
    case VarType::Double: {
        char buffer[32];
        // to_chars ignores the locale and writes the shortest exact form, so 0.1 becomes "0.1"; it
        // adds no terminator, hence the length taken from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, FData.Double);
        return Widen(std::string_view(buffer, result.ptr - buffer));
    }
    case VarType::String:
    case VarType::StringRef:
        return StringValue();
    case VarType::Dispatch:
        break;
    }
    RaiseConversionError(FData.Type, "String");
}

IDispatch* OleVariant::ToDispatch() const {
    // An empty interface pointer is treated like a wrong type, so callers never get null. The
    // pointer is lent without an added reference.
    if (FData.Type == VarType::Dispatch && FData.Dispatch)
        return FData.Dispatch.get();
    RaiseConversionError(FData.Type, "Dispatch");
}

OleVariant& Argument(DISPPARAMS& params, unsigned index) {
    // Yields the element itself, so assigning to it changes the caller's array; index must be
    // below cArgs, which is not checked.
    return params.rgvarg[index];
}

DISPPARAMS DispatchArguments(OleVariant* args, unsigned count, DISPID* named, unsigned namedCount) {
    // The initializers follow the field order of DISPPARAMS, with both pointers before both
    // counts. The arrays are not copied and must last through the Invoke.
    return DISPPARAMS{args, named, count, namedCount};
}

WideString ExceptionText(const EXCEPINFO& info) {
    return info.bstrDescription;
}

void SetExceptionText(EXCEPINFO* info, std::u16string_view text) {
    // A caller of Invoke may pass no exception record; the text is then dropped.
    if (info)
        info->bstrDescription = WideString(text);
}
