/*
 * Implements the system's side of a dispatch object: reference counting, interface lookup and the
 * entry points that COM callers reach. GetIDsOfNames and Invoke cast their arguments to the
 * portable types and call the virtual overloads of the same name, which derived classes supply.
 * Exceptions from those overloads end here as result codes, because they must not cross a COM
 * boundary.
 */
#include "platform/automation/OleVariant.h"

#include <QString>
#include <exception>

HRESULT STDMETHODCALLTYPE DispatchBase::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DispatchBase::AddRef() {
    return ++FRefCount;
}

ULONG STDMETHODCALLTYPE DispatchBase::Release() {
    const ULONG left = --FRefCount;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE DispatchBase::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    // GetTypeInfoCount reports zero, so no index can be valid.
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE DispatchBase::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                                      DISPID* ids) {
    // The cast of the names below holds only while both character types have the same width.
    static_assert(sizeof(OLECHAR) == sizeof(char16_t));
    try {
        return GetIDsOfNames(iid, reinterpret_cast<const char16_t* const*>(names), count, locale, ids);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE DispatchBase::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                               DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                               UINT* argErr) {
    static_assert(sizeof(OleVariant) == sizeof(VARIANT));
    // The result is for the callee to fill: whatever the caller left there is not ours to clear.
    if (result)
        VariantInit(result);
    try {
        return Invoke(id, iid, locale, flags, params, reinterpret_cast<OleVariant*>(result), excepInfo,
                      argErr);
    } catch (const std::exception& error) {
        SetExceptionText(excepInfo, QString::fromUtf8(error.what()).toStdU16String());
    } catch (...) {
        SetExceptionText(excepInfo, u"Unknown failure");
    }
    // Reached only from the handlers above, once the text is in excepInfo.
    return DISP_E_EXCEPTION;
}
