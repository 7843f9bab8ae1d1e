#pragma once
// COM-shaped late binding on systems without COM: the interface the wizard talks to the register
// driver through, shaped like the real one so that the same code reads naturally on both.

#include "platform/automation/ComPtr.h"

#include <atomic>
#include <cstdint>

class OleVariant;

using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 2048;

inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 4;

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0, Data3 = 0;
    std::uint8_t Data4[8] = {};
};
inline constexpr GUID IID_NULL{};

// Arguments of Invoke, last argument first, as COM passes them.
struct DISPPARAMS {
    OleVariant* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    unsigned cArgs = 0;
    unsigned cNamedArgs = 0;
};

struct EXCEPINFO;

class IDispatch {
public:
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;
    virtual HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, unsigned count, LCID locale,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, const GUID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                           OleVariant* result, EXCEPINFO* excepInfo, unsigned* argErr) = 0;

protected:
    virtual ~IDispatch() = default;
};

// Reference counting for implementations: starts at one reference, owned by whoever creates it.
class DispatchBase : public IDispatch {
public:
    unsigned long AddRef() override { return ++FRefCount; }
    unsigned long Release() override {
        const unsigned long left = --FRefCount;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<unsigned long> FRefCount{1};
};

using DispatchPtr = ComPtr<IDispatch>;

#include <string>

enum class VarType : std::uint8_t;

// What an OleVariant holds here.
struct OleVariantData {
    VarType Type{};
    std::int32_t Int = 0;
    double Double = 0;
    std::u16string String;
    DispatchPtr Dispatch;
    std::u16string* Ref = nullptr;
};

// What a failed Invoke (DISP_E_EXCEPTION) reports.
struct EXCEPINFO {
    std::int32_t scode = 0;
    std::u16string bstrDescription;
};
