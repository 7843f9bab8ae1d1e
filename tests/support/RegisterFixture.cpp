/*
 * Creates a simulated register with its driver variant and compares the call log that the register
 * keeps. The two assertions return a result instead of failing themselves, so a test wraps them in
 * EXPECT_TRUE or ASSERT_TRUE and gets the formatted logs as the message.
 */
#include "tests/support/RegisterFixture.h"

#include <algorithm>
#include <sstream>

RegisterFixture::RegisterFixture(int model)
    : FRegister(SimulatedRegister::Create(model)), FDriver(FRegister->AsVariant()) {}

CallLines RegisterFixture::TakeLog() {
    CallLines log = FRegister->CallLog();
    FRegister->ClearCallLog();
    return log;
}

std::string FormatCallLog(const CallLines& log) {
    std::ostringstream out;
    for (std::size_t i = 0; i < log.size(); ++i)
        out << "  " << i + 1 << ": " << log[i] << '\n';
    if (log.empty())
        out << "  (no calls)\n";
    return out.str();
}

::testing::AssertionResult CallLogEquals(const CallLines& actual, const CallLines& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << "call logs differ first at line " << (a - actual.begin()) + 1 << "\nexpected:\n"
           << FormatCallLog(expected) << "actual:\n"
           << FormatCallLog(actual);
}

::testing::AssertionResult CallLogContainsInOrder(const CallLines& actual, const CallLines& expected) {
    auto from = actual.begin();
    for (const std::string& line : expected) {
        from = std::find(from, actual.end(), line);
        if (from == actual.end())
            return ::testing::AssertionFailure()
                   << "\"" << line << "\" does not follow in the call log\nexpected in order:\n"
                   << FormatCallLog(expected) << "actual:\n"
                   << FormatCallLog(actual);
        // Steps past the match so that one log line cannot serve twice: expecting "A", "A" fails
        // on a log that holds a single "A".
        ++from;
    }
    return ::testing::AssertionSuccess();
}
