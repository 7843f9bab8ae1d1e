#pragma once
// A simulated register for a test: the driver variant the system is given, its call log, and
// assertions that print the log readably when they fail.

#include "emulator/SimulatedRegister.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using CallLines = std::vector<std::string>;

class RegisterFixture final {
public:
    explicit RegisterFixture(int model = SimulatedRegister::DefaultModel);

    SimulatedRegister& Register() const { return *FRegister; }
    const OleVariant& Driver() const { return FDriver; }

    CallLines Log() const { return FRegister->CallLog(); }
    void ClearLog() { FRegister->ClearCallLog(); }
    // The log so far, which then starts again empty.
    CallLines TakeLog();

private:
    ComPtr<SimulatedRegister> FRegister;
    OleVariant FDriver;
};

// Numbered lines, one per member access.
std::string FormatCallLog(const CallLines& log);
// The log is exactly the expected one; on failure both are listed and the first difference is named.
::testing::AssertionResult CallLogEquals(const CallLines& actual, const CallLines& expected);
// The expected lines occur in the log in this order, other lines may come between them.
::testing::AssertionResult CallLogContainsInOrder(const CallLines& actual, const CallLines& expected);
