/*
 * Drives a fixture's register through the automation helpers and checks what it records, how it
 * fails on demand and that added delay leaves its answers alone. A call such as ReadValue turns
 * into several register accesses, and each becomes one line of the call log. Faults are planned
 * either for the nth use of a named member or for a position in that log. A failed method hands
 * back its code, while a failed property access comes back as an exception. Each test, or each
 * round of a loop, builds its own fixture, so logs and planned faults don't carry over.
 */
#include "platform/Exception.h"
#include "tests/emulator/RegisterCalls.h"
#include "tests/support/RegisterFixture.h"

#include <gtest/gtest.h>

namespace {

// A read makes two entries, ValuePurpose=198 then GetValue(), and a write makes three:
// ValuePurpose=60, Value=0.5, SetValue(). The result of a read is fetched by a separate property
// access with its own entry.
TEST(RegisterCallLog, recordsEveryAccessInOrderWithPutValuesFormatted) {
    RegisterFixture f;
    // Passed by reference below, so it has to stay alive until that put is done.
    WideString record = u"Запись";

    ReadValue(f.Driver(), 198);
    GetProperty(f.Driver(), u"value");
    WriteValue(f.Driver(), 60, 0.5);
    WriteCaption(f.Driver(), 69, u"Клише \"1\"");
    PutProperty(f.Driver(), u"ShowProgress", true);
    PutProperty(f.Driver(), u"OutboundStream", OleVariant::ByRef(&record));

    // Members are logged in the register's spelling: the request for "value" appears as "Value".
    // Quotes inside a text are not escaped, and a value given by reference shows the text it
    // points to.
    EXPECT_TRUE(
        CallLogEquals(f.TakeLog(), {"ValuePurpose=198", "GetValue()", "Value", "ValuePurpose=60", "Value=0.5",
                                    "SetValue()", "CaptionPurpose=69", "Caption=\"Клише \"1\"\"",
                                    "SetCaption()", "ShowProgress=true", "OutboundStream=\"Запись\""}));
}

// 5.0 is logged as "5" and -3.25 keeps its fraction, so expected logs can be written with plain
// whole numbers.
TEST(RegisterCallLog, wholeNumbersAsDoublesAreWrittenWithoutAFraction) {
    RegisterFixture f;

    PutProperty(f.Driver(), u"Value", 5.0);
    PutProperty(f.Driver(), u"Value", -3.25);

    EXPECT_TRUE(CallLogEquals(f.TakeLog(), {"Value=5", "Value=-3.25"}));
}

// The entries of the read before ClearLog are gone, and recording goes on: the later access is the
// only line.
TEST(RegisterCallLog, clearingStartsAnEmptyLog) {
    RegisterFixture f;
    ReadValue(f.Driver(), 0);

    f.ClearLog();
    GetProperty(f.Driver(), u"Model");

    EXPECT_TRUE(CallLogEquals(f.Log(), {"Model"}));
}

TEST(RegisterCallLog, switchedOffRecordsNothingButStillCountsPositions) {
    RegisterFixture f;
    f.Register().SetCallLogEnabled(false);
    // Position 1 is the put of ValuePurpose and position 2 is GetValue(). The code -1 below
    // therefore shows that positions advance even though nothing is recorded.
    f.Register().FailAt(2, -1, QStringLiteral("Сбой"));

    const int code = ReadValue(f.Driver(), 0);

    EXPECT_EQ(code, -1);
    EXPECT_TRUE(f.Log().empty());
}

// The plan is for the second GetValue and is used up by it: three reads answer 0, -1, 0.
TEST(RegisterFaults, nthCallOfAMethodAnswersTheCodeAndDescriptionOnce) {
    RegisterFixture f;
    f.Register().FailMember("GetValue", 2, -1, QStringLiteral("Нет связи с ККМ"));

    EXPECT_EQ(ReadValue(f.Driver(), 0), 0);
    EXPECT_EQ(ReadValue(f.Driver(), 0), -1);
    // Code and description are read between the failed call and the next one, so they describe
    // that failure.
    EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), -1);
    EXPECT_EQ(Text(f.Driver(), u"ResultDescription"), QStringLiteral("Нет связи с ККМ"));
    EXPECT_EQ(ReadValue(f.Driver(), 0), 0);
}

// The register must refuse before it stores anything: 60 still holds 3, not the 7 that was sent.
TEST(RegisterFaults, failedMethodChangesNothing) {
    RegisterFixture f;
    f.Register().FailMember("SetValue", 1, -1, QStringLiteral("Сбой"));

    EXPECT_EQ(WriteValue(f.Driver(), 60, 7), -1);

    EXPECT_EQ(f.Register().StoredValue(60), 3);
}

// A property has no return code, so its planned failure has to arrive as an exception carrying the
// description. The plan says "caption" and the access "Caption": names of members match without
// regard to case.
TEST(RegisterFaults, failedPropertyAccessRaisesTheDescriptionThroughTheLayer) {
    RegisterFixture f;
    f.Register().FailMember("caption", 1, -1, QStringLiteral("Сбой чтения"));

    try {
        GetProperty(f.Driver(), u"Caption");
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Сбой чтения"));
    }
    // The same access works the second time because the fault was spent on the first.
    EXPECT_NO_THROW(GetProperty(f.Driver(), u"Caption"));
}

// A misspelt name is refused when the fault is planned; otherwise a test could wait for a failure
// that never comes.
TEST(RegisterFaults, unknownMemberCannotBePlanned) {
    RegisterFixture f;

    EXPECT_THROW(f.Register().FailMember("NoSuchMember", 1, -1, QString()), Exception);
}

// A fault sweep: each position of a read, failed in turn, hits exactly that access.
TEST(RegisterFaults, failAtHitsTheAccessAtThatLogPosition) {
    // Positions 1 and 3 are property accesses and raise; position 2 is the method GetValue() and
    // answers -1.
    const CallLines read = {"ValuePurpose=34", "GetValue()", "Value"};
    for (int position = 1; position <= 3; ++position) {
        RegisterFixture f;
        f.Register().FailAt(position, -1, QStringLiteral("Сбой"));
        // Stays 0 when ReadValue raises before returning, which is why position 1 expects code 0
        // together with an exception.
        int code = 0;
        bool raised = false;

        try {
            code = ReadValue(f.Driver(), 34);
            // After a failed method the value is not fetched, so for position 2 the log ends with
            // GetValue().
            if (code == 0)
                GetProperty(f.Driver(), u"Value");
        } catch (const Exception&) {
            raised = true;
        }

        EXPECT_EQ(code, position == 2 ? -1 : 0) << position;
        EXPECT_EQ(raised, position != 2) << position;
        // The failing access is logged too, as the last entry: with position 3 that is "Value", at
        // index 2.
        EXPECT_EQ(f.Log().back(), read[position - 1]) << position;
    }
}

// Both kinds of plan are set, and either would spoil the read: one makes the first GetValue answer
// -1, the other raises at the first access.
TEST(RegisterFaults, clearedFaultsDoNotFire) {
    RegisterFixture f;
    f.Register().FailMember("GetValue", 1, -1, QString());
    f.Register().FailAt(1, -1, QString());

    f.Register().ClearFaults();

    EXPECT_EQ(ReadValue(f.Driver(), 0), 0);
}

// Latency may change only the time taken: reading 34 still answers code 0 and leaves 9 in Value.
TEST(RegisterLatency, slowRegisterAnswersTheSame) {
    RegisterFixture f;
    f.Register().SetLatency(std::chrono::microseconds(50));

    EXPECT_EQ(ReadValue(f.Driver(), 34), 0);
    EXPECT_EQ(GetProperty(f.Driver(), u"Value").ToDouble(), 9.0);
}

} // namespace
