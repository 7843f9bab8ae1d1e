/*
 * Keeps member identifiers per driver address while at least one scope object for that address
 * lives; CachedIdOfName consults the table and otherwise asks the driver. The table has no lock,
 * so scopes and lookups must not run concurrently.
 */
#include "platform/automation/DispatchIdCache.h"

#include "platform/automation/DispatchCalls.h"

#include <map>
#include <unordered_map>

namespace {

struct TKeptIds {
    // Nested scopes for one driver share an entry; with two alive, the first to end leaves 1 and
    // the identifiers stay.
    int Scopes = 0;
    std::unordered_map<std::u16string, DISPID> Ids;
};

std::map<IDispatch*, TKeptIds> Kept;

} // namespace

TDispatchIdCache::TDispatchIdCache(const OleVariant& Driver) {
    if (Driver.Type() != VarType::Dispatch)
        return;
    FDispatch = Driver.ToDispatch();
    ++Kept[FDispatch].Scopes;
}

TDispatchIdCache::~TDispatchIdCache() {
    if (!FDispatch)
        return;
    const auto found = Kept.find(FDispatch);
    if (--found->second.Scopes == 0)
        Kept.erase(found);
}

HRESULT CachedIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id) {
    const auto object = Kept.find(dispatch);
    if (object == Kept.end())
        return DispatchIdOfName(dispatch, name, id);
    // The match is exact, so two spellings that differ in case are kept separately.
    if (const auto known = object->second.Ids.find(name); known != object->second.Ids.end()) {
        id = known->second;
        return S_OK;
    }
    const HRESULT status = DispatchIdOfName(dispatch, name, id);
    // The driver may have ended the last scope of its object while it answered.
    if (status == S_OK)
        if (const auto still = Kept.find(dispatch); still != Kept.end())
            still->second.Ids.emplace(name, id);
    return status;
}
