/*
 * Holds planned failures in two lists, countdowns per member and fixed positions, and hands out at
 * most one per access. The register asks before it runs the member, and a plan that has fired is
 * removed, so it works once.
 */
#include "emulator/RegisterFaults.h"

#include <algorithm>

void RegisterFaults::FailMember(Member member, int nth, int code, const QString& description) {
    FByMember.push_back({member, nth, {code, description}});
}

void RegisterFaults::FailAt(int position, int code, const QString& description) {
    FByPosition.push_back({position, {code, description}});
}

void RegisterFaults::Clear() {
    FByMember.clear();
    FByPosition.clear();
}

std::optional<InjectedFault> RegisterFaults::Take(Member member, int position) {
    std::optional<InjectedFault> fired;
    // Every planned fault of the member counts this access, also when another one fires.
    for (MemberFault& f : FByMember)
        if (f.Id == member && --f.Remaining == 0 && !fired)
            fired = f.Fault;
    // An nth of 0 or less never meets the zero test above and is dropped here.
    std::erase_if(FByMember, [](const MemberFault& f) { return f.Remaining <= 0; });
    const auto at = std::find_if(FByPosition.begin(), FByPosition.end(),
                                 [position](const PositionFault& f) { return f.Position == position; });
    // Spent even when a member fault has already won this access.
    if (at != FByPosition.end()) {
        if (!fired)
            fired = at->Fault;
        FByPosition.erase(at);
    }
    return fired;
}
