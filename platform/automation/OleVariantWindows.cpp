/*
 * Keeps each value in a system VARIANT and leaves conversion, copying and clearing to OLE. Strings
 * passed by reference need more, since OLE sees a BSTR while the caller owns a WideString:
 * MakeReference registers a cell joining the two, OwnCell finds it again from the address in the
 * variant, and DropReference carries the callee's text back when the variant dies. The caller's
 * string is therefore certain to be updated only after that. The mutex guards the table, not the
 * contents of a cell.
 */
#include "platform/automation/OleVariant.h"

#include "platform/automation/VariantConversion.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

WideString FromBstr(BSTR text) {
    // Uses the stored length, so embedded zeros survive; a null BSTR is an empty string.
    return text ? WideString(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : WideString();
}

BSTR ToBstr(std::u16string_view text) {
    BSTR result =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!result)
        throw std::bad_alloc();
    return result;
}

// A string passed by reference from here: the BSTR the callee sees and may replace, the caller's
// string, and what was put on the wire for it. The caller's string stays the truth on this side
// until the callee replaces the BSTR.
struct ReferenceCell {
    BSTR Wire = nullptr;
    WideString* Target = nullptr;
    WideString Sent;

    // If "A" was sent and the callee put "B" on the wire, this gives "B"; while the wire still
    // reads "A", the target's current text counts.
    WideString Text() const {
        WideString wire = FromBstr(Wire);
        return wire != Sent ? wire : *Target;
    }
};

// The references this process made, by the address the variant carries; a by-reference string from
// anyone else is read through its BSTR alone.
std::mutex CellsLock;
// Cells live on the heap, so the address of Wire used as key stays fixed when the table grows.
std::unordered_map<const BSTR*, std::unique_ptr<ReferenceCell>> Cells;

ReferenceCell* OwnCell(const VARIANT& value) {
    if (V_VT(&value) != (VT_BSTR | VT_BYREF))
        return nullptr;
    std::lock_guard lock(CellsLock);
    const auto found = Cells.find(V_BSTRREF(&value));
    // The pointer is used after the lock is gone; it stays good because only the variant carrying
    // the address drops the cell.
    return found == Cells.end() ? nullptr : found->second.get();
}

void MakeReference(VARIANT& value, WideString* target) {
    auto cell = std::make_unique<ReferenceCell>();
    // The target is read right away and written at the end, so it must be non-null and outlive the
    // variant.
    cell->Target = target;
    cell->Sent = *target;
    cell->Wire = ToBstr(*target);
    V_VT(&value) = VT_BSTR | VT_BYREF;
    V_BSTRREF(&value) = &cell->Wire;
    std::lock_guard lock(CellsLock);
    Cells.emplace(&cell->Wire, std::move(cell));
}

void DropReference(ReferenceCell* cell) {
    const WideString wire = FromBstr(cell->Wire);
    // An unchanged wire is not copied back, which would undo changes the caller made to the string
    // meanwhile.
    if (wire != cell->Sent)
        *cell->Target = wire;
    SysFreeString(cell->Wire);
    std::lock_guard lock(CellsLock);
    // Destroys the cell, so it comes last, after the text is copied and the BSTR freed.
    Cells.erase(&cell->Wire);
}

VarType TypeOf(const VARIANT& value) {
    const VARTYPE type = V_VT(&value);
    if (type == (VT_BSTR | VT_BYREF))
        return VarType::StringRef;
    // Other by-reference values report the type they point at; types not listed, such as null or
    // arrays, count as Empty.
    switch (type & ~VT_BYREF) {
    case VT_BOOL:
        return VarType::Bool;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
        return VarType::Int;
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
        return VarType::Double;
    case VT_BSTR:
        return VarType::String;
    case VT_DISPATCH:
        return VarType::Dispatch;
    default:
        return VarType::Empty;
    }
}

// OLE's own conversion in the system locale; the result is the caller's to clear.
VARIANT Converted(const OleVariant& value, const VARIANT& data, VARTYPE to, USHORT flags, const char* name) {
    // A bitwise copy that owns nothing and must not be cleared.
    VARIANT source = data;
    OleVariant referenced;
    // OLE would read the wire, which may lag behind the caller's string, so the current text is
    // converted instead. The variant declared outside this block keeps that text alive during the
    // conversion.
    if (OwnCell(data)) {
        referenced = OleVariant(value.StringValue());
        source = *reinterpret_cast<const VARIANT*>(&referenced);
    }
    VARIANT result;
    VariantInit(&result);
    if (FAILED(VariantChangeTypeEx(&result, &source, LOCALE_SYSTEM_DEFAULT, flags, to)))
        RaiseConversionError(value.Type(), name);
    return result;
}

} // namespace

OleVariant::OleVariant() {
    VariantInit(&FData);
}

OleVariant::OleVariant(bool v) : OleVariant() {
    V_VT(&FData) = VT_BOOL;
    // VARIANT_TRUE is -1, so a true value converts to the integer -1.
    V_BOOL(&FData) = v ? VARIANT_TRUE : VARIANT_FALSE;
}

OleVariant::OleVariant(int v) : OleVariant() {
    V_VT(&FData) = VT_I4;
    V_I4(&FData) = v;
}

OleVariant::OleVariant(double v) : OleVariant() {
    V_VT(&FData) = VT_R8;
    V_R8(&FData) = v;
}

OleVariant::OleVariant(std::u16string_view v) : OleVariant() {
    // The tag is set after the allocation: if ToBstr throws, the destructor runs on a variant that
    // is still empty.
    V_BSTR(&FData) = ToBstr(v);
    V_VT(&FData) = VT_BSTR;
}

OleVariant::OleVariant(DispatchPtr v) : OleVariant() {
    V_VT(&FData) = VT_DISPATCH;
    // The parameter releases its own reference on return, so the variant needs one of its own.
    V_DISPATCH(&FData) = v.get();
    if (v)
        v->AddRef();
}

OleVariant OleVariant::ByRef(WideString* target) {
    OleVariant v;
    MakeReference(v.FData, target);
    return v;
}

OleVariant::OleVariant(const OleVariant& other) : OleVariant() {
    if (const ReferenceCell* cell = OwnCell(other.FData)) {
        // VariantCopy would copy just the address, leaving two variants to drop one cell. A copy
        // gets its own cell for the same target, starting from the target's text and not from the
        // wire.
        MakeReference(FData, cell->Target);
        return;
    }
    if (FAILED(VariantCopy(&FData, const_cast<VARIANT*>(&other.FData))))
        throw std::bad_alloc();
}

OleVariant::OleVariant(OleVariant&& other) noexcept : FData(other.FData) {
    // Leaves the source empty, so its destructor neither clears the value nor drops the cell now
    // held here.
    VariantInit(&other.FData);
}

OleVariant& OleVariant::operator=(const OleVariant& other) {
    OleVariant copy(other);
    // The old value leaves with the copy; if it was a reference, its write-back happens as this
    // method returns.
    std::swap(FData, copy.FData);
    return *this;
}

OleVariant& OleVariant::operator=(OleVariant&& other) noexcept {
    // The old value moves into the source and is released when that dies; in Clear this is a
    // temporary, so it goes at once.
    std::swap(FData, other.FData);
    return *this;
}

OleVariant::~OleVariant() {
    // VariantClear does not free what a by-reference variant points at, so own references need
    // DropReference.
    if (ReferenceCell* cell = OwnCell(FData))
        DropReference(cell);
    else
        VariantClear(&FData);
}

VarType OleVariant::Type() const {
    return TypeOf(FData);
}

bool OleVariant::ToBool() const {
    const VARIANT result = Converted(*this, FData, VT_BOOL, 0, "Boolean");
    // A boolean owns no memory, so the converted variant needs no clearing; the integer and double
    // results are alike in this.
    return V_BOOL(&result) != VARIANT_FALSE;
}

std::int32_t OleVariant::ToInt() const {
    const VARIANT result = Converted(*this, FData, VT_I4, 0, "Integer");
    return V_I4(&result);
}

double OleVariant::ToDouble() const {
    const VARIANT result = Converted(*this, FData, VT_R8, 0, "Double");
    return V_R8(&result);
}

WideString OleVariant::ToString() const {
    if (OwnCell(FData))
        return StringValue();
    // The flag asks for words instead of numbers for booleans, so true reads "True" and not "-1".
    VARIANT result = Converted(*this, FData, VT_BSTR, VARIANT_ALPHABOOL, "String");
    WideString text = FromBstr(V_BSTR(&result));
    VariantClear(&result);
    return text;
}

IDispatch* OleVariant::ToDispatch() const {
    IDispatch* dispatch = nullptr;
    if (V_VT(&FData) == VT_DISPATCH)
        dispatch = V_DISPATCH(&FData);
    else if (V_VT(&FData) == (VT_DISPATCH | VT_BYREF) && V_DISPATCHREF(&FData))
        dispatch = *V_DISPATCHREF(&FData);
    if (!dispatch)
        RaiseConversionError(Type(), "Dispatch");
    // Lent without AddRef, from the variant itself or from the place it refers to.
    return dispatch;
}

WideString OleVariant::StringValue() const {
    if (const ReferenceCell* cell = OwnCell(FData))
        return cell->Text();
    if (V_VT(&FData) == VT_BSTR)
        return FromBstr(V_BSTR(&FData));
    // A reference made elsewhere has no cell, so its BSTR is read directly.
    if (V_VT(&FData) == (VT_BSTR | VT_BYREF) && V_BSTRREF(&FData))
        return FromBstr(*V_BSTRREF(&FData));
    return {};
}

WideString* OleVariant::StringRefTarget() const {
    const ReferenceCell* cell = OwnCell(FData);
    return cell ? cell->Target : nullptr;
}

OleVariant& Argument(DISPPARAMS& params, unsigned index) {
    // Works in place because an OleVariant consists of nothing but its VARIANT; the caller must
    // keep index below cArgs.
    return *reinterpret_cast<OleVariant*>(&params.rgvarg[index]);
}

DISPPARAMS DispatchArguments(OleVariant* args, unsigned count, DISPID* named, unsigned namedCount) {
    return DISPPARAMS{reinterpret_cast<VARIANTARG*>(args), named, count, namedCount};
}

WideString ExceptionText(const EXCEPINFO& info) {
    return FromBstr(info.bstrDescription);
}

void SetExceptionText(EXCEPINFO* info, std::u16string_view text) {
    // The new BSTR passes to whoever called Invoke; DispatchInvoke frees it after reading.
    if (info)
        info->bstrDescription = ToBstr(text);
}
