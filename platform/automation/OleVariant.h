#pragma once
// An OLE Automation variant: the values that cross the late-bound driver interface.

#include "platform/automation/Dispatch.h"

#include <cstdint>
#include <string>
#include <string_view>

using WideString = std::u16string;

enum class VarType : std::uint8_t { Empty, Bool, Int, Double, String, Dispatch, StringRef };

class OleVariant final {
public:
    OleVariant();
    OleVariant(bool v);
    OleVariant(int v);
    OleVariant(double v);
    OleVariant(const WideString& v) : OleVariant(std::u16string_view(v)) {}
    OleVariant(std::u16string_view v);
    OleVariant(const char16_t* v) : OleVariant(std::u16string_view(v)) {}
    OleVariant(DispatchPtr v);
    // A string passed by reference: the callee may read and replace *target.
    static OleVariant ByRef(WideString* target);

    OleVariant(const OleVariant& other);
    OleVariant(OleVariant&& other) noexcept;
    OleVariant& operator=(const OleVariant& other);
    OleVariant& operator=(OleVariant&& other) noexcept;
    ~OleVariant();

    VarType Type() const;
    bool IsEmpty() const { return Type() == VarType::Empty; }
    void Clear() { *this = OleVariant(); }

    // OLE's conversions; a value that does not convert raises EVariantError.
    bool ToBool() const;
    std::int32_t ToInt() const;
    double ToDouble() const;
    WideString ToString() const;
    // The dispatch interface held; raises EVariantError when there is none.
    IDispatch* ToDispatch() const;

    // The held string (or the referenced one), with its stored length; empty for other types.
    WideString StringValue() const;
    // The string a reference made by ByRef points at; null for every other variant.
    WideString* StringRefTarget() const;

private:
    OleVariantData FData;
};

// For implementations of IDispatch: the index-th argument as Invoke received it (the last one first).
OleVariant& Argument(DISPPARAMS& params, unsigned index);
// For callers of Invoke: arguments, last one first, and the named ones among them.
DISPPARAMS DispatchArguments(OleVariant* args, unsigned count, DISPID* named = nullptr,
                             unsigned namedCount = 0);
// The text a failed Invoke reports, and setting it from an implementation.
WideString ExceptionText(const EXCEPINFO& info);
void SetExceptionText(EXCEPINFO* info, std::u16string_view text);
