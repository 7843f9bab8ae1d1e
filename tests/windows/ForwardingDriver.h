#pragma once
// An automation object written straight against the system's IDispatch, as another vendor's driver
// would be: it hands every call on to an inner object and can fail a member with an exception whose
// description it fills in only when asked. It counts the calls it gets.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <oaidl.h>

#include <string>

class TForwardingDriver final : public IDispatch {
public:
    // Holds one reference to Inner; starts at one reference of its own.
    explicit TForwardingDriver(IDispatch* Inner);

    // The member's invokes fail with DISP_E_EXCEPTION and this description.
    void FailMember(DISPID Id, const std::wstring& Description);

    int NameLookups() const { return FNameLookups; }
    int Invokes() const { return FInvokes; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

private:
    ~TForwardingDriver();

    ULONG FRefCount = 1;
    IDispatch* FInner;
    DISPID FFailId = DISPID_UNKNOWN;
    int FNameLookups = 0;
    int FInvokes = 0;
};
