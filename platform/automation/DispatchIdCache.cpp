#include "platform/automation/DispatchIdCache.h"

#include "platform/automation/DispatchCalls.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace {

struct TKeptIds {
    int Scopes = 0;
    std::unordered_map<std::u16string, DISPID> Ids;
};

std::mutex Lock;
std::map<IDispatch*, TKeptIds> Kept;

} // namespace

TDispatchIdCache::TDispatchIdCache(const OleVariant& Driver) {
    if (Driver.Type() != VarType::Dispatch)
        return;
    FDispatch = Driver.ToDispatch();
    std::lock_guard guard(Lock);
    ++Kept[FDispatch].Scopes;
}

TDispatchIdCache::~TDispatchIdCache() {
    if (!FDispatch)
        return;
    std::lock_guard guard(Lock);
    const auto found = Kept.find(FDispatch);
    if (--found->second.Scopes == 0)
        Kept.erase(found);
}

HRESULT CachedIdOfName(IDispatch* dispatch, const char16_t* name, DISPID& id) {
    {
        std::lock_guard guard(Lock);
        const auto object = Kept.find(dispatch);
        if (object == Kept.end())
            return DispatchIdOfName(dispatch, name, id);
        if (const auto known = object->second.Ids.find(name); known != object->second.Ids.end()) {
            id = known->second;
            return S_OK;
        }
    }
    // Asked outside the lock: the driver may call back into us.
    const HRESULT status = DispatchIdOfName(dispatch, name, id);
    if (status == S_OK) {
        std::lock_guard guard(Lock);
        if (const auto object = Kept.find(dispatch); object != Kept.end())
            object->second.Ids.emplace(name, id);
    }
    return status;
}
