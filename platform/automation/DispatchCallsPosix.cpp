/*
 * Passes name lookup and invocation straight to the portable interface, whose types need no casts.
 */
#include "platform/automation/DispatchCalls.h"

HRESULT DispatchIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id) {
    return dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_SYSTEM_DEFAULT, &id);
}

HRESULT DispatchInvoke(IDispatch* dispatch, DISPID id, std::uint16_t flags, DISPPARAMS& params,
                       OleVariant& result, WideString& failureText) {
    EXCEPINFO info;
    unsigned argErr = 0;
    const HRESULT status =
        dispatch->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, &result, &info, &argErr);
    // For other failures info holds no description, so failureText keeps what the caller had in
    // it.
    if (status == DISP_E_EXCEPTION)
        failureText = info.bstrDescription;
    return status;
}
