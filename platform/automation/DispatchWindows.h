#pragma once
// The system's own automation interface (IDispatch, VARIANT, BSTR, EXCEPINFO from oleaut32), and
// a base for our implementations of it that keeps their members in the portable shape.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <oaidl.h>
#include <oleauto.h>

// The system headers name functions by macros; these clash with members of our own.
#undef CreateWindow

#include "platform/automation/ComPtr.h"

#include <atomic>
#include <cstdint>

class OleVariant;

// Reference counting, IUnknown and the system's IDispatch entry points for implementations: starts
// at one reference, owned by whoever creates it. The entry points hand the call on in the portable
// shape below; an exception never leaves them.
class DispatchBase : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final;
    ULONG STDMETHODCALLTYPE AddRef() final;
    ULONG STDMETHODCALLTYPE Release() final;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) final;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) final;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) final;

    virtual HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, unsigned count, LCID locale,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, const GUID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                           OleVariant* result, EXCEPINFO* excepInfo, unsigned* argErr) = 0;

protected:
    DispatchBase() = default;
    virtual ~DispatchBase() = default;

private:
    std::atomic<ULONG> FRefCount{1};
};

using DispatchPtr = ComPtr<IDispatch>;

// What an OleVariant holds here: the system's variant itself, so that arrays of OleVariant are
// arrays of VARIANT.
using OleVariantData = VARIANT;
