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
    OleVariant() = default;
    OleVariant(bool v) : FType(VarType::Bool), FInt(v ? 1 : 0) {}
    OleVariant(int v) : FType(VarType::Int), FInt(v) {}
    OleVariant(double v) : FType(VarType::Double), FDouble(v) {}
    OleVariant(WideString v) : FType(VarType::String), FString(std::move(v)) {}
    OleVariant(std::u16string_view v) : OleVariant(WideString(v)) {}
    OleVariant(const char16_t* v) : OleVariant(WideString(v)) {}
    OleVariant(DispatchPtr v) : FType(VarType::Dispatch), FDispatch(std::move(v)) {}
    // A string passed by reference: the callee may read and replace *target.
    static OleVariant ByRef(WideString* target);

    VarType Type() const { return FType; }
    bool IsEmpty() const { return FType == VarType::Empty; }
    void Clear() { *this = OleVariant(); }

    // OLE's conversions; a value that does not convert raises EVariantError.
    bool ToBool() const;
    std::int32_t ToInt() const;
    double ToDouble() const;
    WideString ToString() const;
    // The dispatch interface held; raises EVariantError when there is none.
    IDispatch* ToDispatch() const;

    // The held string (or the referenced one), with its stored length; empty for other types.
    const WideString& StringValue() const;
    WideString* StringRefTarget() const { return FType == VarType::StringRef ? FRef : nullptr; }

private:
    VarType FType = VarType::Empty;
    std::int32_t FInt = 0;
    double FDouble = 0;
    WideString FString;
    DispatchPtr FDispatch;
    WideString* FRef = nullptr;
};
