#pragma once
// The register's record of every member access, kept compact and formatted only when read.

#include "emulator/RegisterMembers.h"
#include "platform/automation/OleVariant.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Access : unsigned char { Get, Put, Call };

class RegisterCallLog final {
public:
    void Record(Member member, Access access, const OleVariant* put = nullptr);
    // One line per access: "ValuePurpose=198" (put), "GetValue()" (call), "Value" (get). Put values:
    // integers in decimal, doubles in shortest form, booleans as true/false, strings in double quotes.
    const std::vector<std::string>& Lines() const;
    void Clear();
    // Off, Record does nothing; for benchmarks of the dispatch alone.
    void SetEnabled(bool enabled) { FEnabled = enabled; }

private:
    struct Entry {
        Member Id{};
        Access Kind{};
        VarType Type = VarType::Empty;
        std::int32_t Int = 0;
        double Double = 0;
        WideString Text;
    };

    static std::string Format(const Entry& entry);

    bool FEnabled = true;
    std::vector<Entry> FEntries;
    mutable std::vector<std::string> FLines;
};
