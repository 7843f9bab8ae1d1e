#pragma once
// Member identifiers asked for once per name and driver object: late binding asks for a member's
// identifier at every access, and a driver in another process answers each question with a round
// trip. The calls to Invoke stay exactly as they are.

#include "platform/automation/OleVariant.h"

// While it lives, identifiers of the driver's members are kept after the first successful lookup.
// The driver must outlive it (its address is the key); a variant without a dispatch interface makes
// nothing to keep.
class TDispatchIdCache final {
public:
    explicit TDispatchIdCache(const OleVariant& Driver);
    ~TDispatchIdCache();
    TDispatchIdCache(const TDispatchIdCache&) = delete;
    TDispatchIdCache& operator=(const TDispatchIdCache&) = delete;

private:
    IDispatch* FDispatch = nullptr;
};

// The identifier of a member name (zero-terminated): kept, when a cache for this object lives, or
// asked for. A failed lookup is never kept.
HRESULT CachedIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id);
