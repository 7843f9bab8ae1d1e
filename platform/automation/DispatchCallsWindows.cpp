/*
 * Makes the two dispatch calls through the system's types and turns the exception record into text
 * the caller owns.
 */
#include "platform/automation/DispatchCalls.h"

HRESULT DispatchIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name))};
    return dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
}

HRESULT DispatchInvoke(IDispatch* dispatch, DISPID id, std::uint16_t flags, DISPPARAMS& params,
                       OleVariant& result, WideString& failureText) {
    // Invoke overwrites the result without releasing it, so an old string or interface would leak.
    result.Clear();
    EXCEPINFO info{};
    UINT argErr = 0;
    const HRESULT status = dispatch->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params,
                                            reinterpret_cast<VARIANT*>(&result), &info, &argErr);
    if (status == DISP_E_EXCEPTION) {
        // Some drivers fill the description in only when asked.
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        failureText = ExceptionText(info);
    }
    // These strings now belong to this side; they are freed after ExceptionText has copied the
    // description, and null is allowed.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    return status;
}
