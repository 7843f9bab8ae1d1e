// The shift is a state the register is in, kept in its state file: while it is open, the 104 refuses
// its line spacing and cannot give cliche line 10; a new register has it closed.

#include "emulator/ResultCodes.h"
#include "tests/emulator/RegisterCalls.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// This is a value purpose and ClicheLine10 a caption purpose; the two numberings are separate, so
// a case must pair each with the matching Caption flag.
constexpr int LineSpacing = 60;
constexpr int ClicheLine10 = 78;

// Reading and writing have their own codes because a refusal can differ: with the shift open,
// caption 78 of model 104 answers -3905 to a read and -12 to a write.
struct ShiftCase {
    int Model;
    bool ShiftOpen;
    bool Caption;
    int Purpose;
    int ReadCode;
    int WriteCode;
};

void PrintTo(const ShiftCase& c, std::ostream* out) {
    *out << "model " << c.Model << (c.ShiftOpen ? ", shift open, " : ", shift closed, ")
         << (c.Caption ? "caption " : "value ") << c.Purpose << " -> " << c.ReadCode << ", " << c.WriteCode;
}

class RegisterShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(RegisterShift, settingIsReadAndWrittenUnlessTheModelRefusesItWhileTheShiftIsOpen) {
    const ShiftCase c = GetParam();
    RegisterFixture f(c.Model);
    f.Register().SetShiftOpen(c.ShiftOpen);
    const WideString text = u"ЛИНИЯ";
    // One more than the stored value, so a write that was carried out always differs from one that
    // was refused.
    const double number = f.Register().StoredValue(c.Purpose) + 1;

    const int read = c.Caption ? ReadCaption(f.Driver(), c.Purpose) : ReadValue(f.Driver(), c.Purpose);
    // Taken before the write, which puts its own code into ResultCode.
    const int readResult = GetProperty(f.Driver(), u"ResultCode").ToInt();
    const int written =
        c.Caption ? WriteCaption(f.Driver(), c.Purpose, text) : WriteValue(f.Driver(), c.Purpose, number);

    EXPECT_EQ(read, c.ReadCode);
    EXPECT_EQ(readResult, c.ReadCode);
    EXPECT_EQ(written, c.WriteCode);
    const bool stored = c.Caption ? f.Register().StoredCaption(c.Purpose) == text
                                  : f.Register().StoredValue(c.Purpose) == number;
    // Checks both directions: code 0 must have changed the store, and any other code must have
    // left the new content out of it.
    EXPECT_EQ(stored, c.WriteCode == 0);
}

// Only model 104 changes its answers with the shift. The rows for 102 and 101 keep it open and
// still expect 0 for reading and writing.
INSTANTIATE_TEST_SUITE_P(Models, RegisterShift,
                         ::testing::Values(ShiftCase{104, false, false, LineSpacing, 0, 0},
                                           ShiftCase{104, true, false, LineSpacing, -3837, -3837},
                                           ShiftCase{104, false, true, ClicheLine10, 0, 0},
                                           ShiftCase{104, true, true, ClicheLine10, -3905, -12},
                                           ShiftCase{102, true, false, LineSpacing, 0, 0},
                                           ShiftCase{102, true, true, ClicheLine10, 0, 0},
                                           ShiftCase{101, true, false, LineSpacing, 0, 0}));

TEST(RegisterShiftState, aNewRegisterHasItsShiftClosed) {
    for (int model : SimulatedRegister::KnownModels())
        EXPECT_FALSE(SimulatedRegister::Create(model)->IsShiftOpen()) << model;
}

TEST(RegisterShiftState, theStateFileKeepsAnOpenShift) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("104.json"));
    auto device = SimulatedRegister::Create(104);
    // Opened on purpose: a new register has the shift closed, so a state file that lost the flag
    // would otherwise load with the same result.
    device->SetShiftOpen(true);

    device->SaveState(name);
    const auto loaded = SimulatedRegister::LoadState(name);

    EXPECT_TRUE(loaded->IsShiftOpen());
    EXPECT_TRUE(loaded->Settings() == device->Settings());
    // Goes beyond the stored flag: the loaded register must also act on it and refuse the line
    // spacing.
    EXPECT_EQ(ReadValue(loaded->AsVariant(), LineSpacing), -3837);
}

TEST(RegisterShiftState, aStateFileSavedBeforeShiftsWereKeptLoadsWithTheShiftClosed) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("104.json"));
    SimulatedRegister::Create(104)->SaveState(name);
    const QByteArray saved = ReadBytes(name);
    // The text from here to the end of the line is cut out. The indentation before it stays, which
    // JSON ignores. The key's comma goes with it, so the rest remains valid only while another key
    // follows on a later line.
    const qsizetype key = saved.indexOf("\"shiftOpen\"");
    // indexOf gives -1 when the key is absent; stopping here keeps the cut from working with a
    // meaningless position.
    ASSERT_GT(key, 0);
    // Drops the key's line, as the older files were written.
    WriteBytes(name, saved.left(key) + saved.mid(saved.indexOf('\n', key) + 1));
    // Makes sure the cut worked, as otherwise the file would still state a closed shift and prove
    // nothing about a missing key.
    ASSERT_FALSE(ReadBytes(name).contains("shiftOpen"));

    const auto loaded = SimulatedRegister::LoadState(name);

    // The missing key means closed, not corrupt, and the line spacing can be read as usual.
    EXPECT_FALSE(loaded->IsShiftOpen());
    EXPECT_EQ(ReadValue(loaded->AsVariant(), LineSpacing), 0);
}

} // namespace
