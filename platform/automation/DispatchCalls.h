#pragma once
// The two calls every late-bound access makes, in the form the system's dispatch interface takes them.

#include "platform/automation/OleVariant.h"

// Asks the object for the identifier of one member name (zero-terminated).
HRESULT DispatchIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id);
// Invokes a member in the system locale. When the object fails with an exception, failureText gets
// its description (empty when it gave none).
HRESULT DispatchInvoke(IDispatch* dispatch, DISPID id, std::uint16_t flags, DISPPARAMS& params,
                       OleVariant& result, WideString& failureText);
