#pragma once
// Faults a test plans for the register: the nth access of a member, or the access at a log position.

#include "emulator/RegisterMembers.h"

#include <QString>
#include <optional>
#include <vector>

struct InjectedFault {
    int Code = 0;
    QString Description;
};

class RegisterFaults final {
public:
    void FailMember(Member member, int nth, int code, const QString& description);
    void FailAt(int position, int code, const QString& description);
    void Clear();
    bool Empty() const { return FByMember.empty() && FByPosition.empty(); }

    // Called once per access, with the access's 1-based position; the fault planned for it, if any.
    std::optional<InjectedFault> Take(Member member, int position);

private:
    struct MemberFault {
        Member Id;
        int Remaining;
        InjectedFault Fault;
    };
    struct PositionFault {
        int Position;
        InjectedFault Fault;
    };

    std::vector<MemberFault> FByMember;
    std::vector<PositionFault> FByPosition;
};
