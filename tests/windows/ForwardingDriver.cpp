/*
 * Stands between a caller and an inner IDispatch, counting name lookups and invokes before passing
 * them on. An invoke of the member chosen by FailMember stops here and returns an exception
 * without text; the caller then runs the deferred function to obtain it. Lifetime follows COM
 * reference counting, so the object must be created with new and given up through Release.
 */
#include "tests/windows/ForwardingDriver.h"

namespace {

// A deferred fill-in gets only the EXCEPINFO: the text waits here.
std::wstring PendingDescription;

// Run by whoever received the EXCEPINFO, who then owns the allocated string. Clearing the pointer
// marks the structure as complete.
HRESULT STDAPICALLTYPE FillInDescription(EXCEPINFO* info) {
    info->bstrDescription = SysAllocString(PendingDescription.c_str());
    info->pfnDeferredFillIn = nullptr;
    return S_OK;
}

} // namespace

TForwardingDriver::TForwardingDriver(IDispatch* Inner) : FInner(Inner) {
    FInner->AddRef();
}

TForwardingDriver::~TForwardingDriver() {
    FInner->Release();
}

void TForwardingDriver::FailMember(DISPID Id, const std::wstring& Description) {
    // One id is held at a time, so a second call replaces the first. The text is shared by all
    // instances and read only at fill-in, so the latest one set is what a caller sees.
    FFailId = Id;
    PendingDescription = Description;
}

HRESULT STDMETHODCALLTYPE TForwardingDriver::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE TForwardingDriver::AddRef() {
    return ++FRefCount;
}

ULONG STDMETHODCALLTYPE TForwardingDriver::Release() {
    // Kept in a local because the member is gone once the object has deleted itself.
    const ULONG left = --FRefCount;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE TForwardingDriver::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TForwardingDriver::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE TForwardingDriver::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count,
                                                           LCID locale, DISPID* ids) {
    ++FNameLookups;
    return FInner->GetIDsOfNames(iid, names, count, locale, ids);
}

HRESULT STDMETHODCALLTYPE TForwardingDriver::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                                    DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                    UINT* argErr) {
    ++FInvokes;
    // FFailId starts as DISPID_UNKNOWN, which stands for no member, so real members pass through
    // until FailMember is called. A failing invoke is counted but never reaches the inner object.
    if (id == FFailId) {
        // Callers may pass null when they want no exception details; they still get the error
        // code.
        if (excepInfo) {
            *excepInfo = EXCEPINFO{};
            excepInfo->scode = E_FAIL;
            excepInfo->pfnDeferredFillIn = FillInDescription;
        }
        return DISP_E_EXCEPTION;
    }
    return FInner->Invoke(id, iid, locale, flags, params, result, excepInfo, argErr);
}
