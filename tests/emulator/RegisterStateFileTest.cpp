/*
 * Saves registers to a file and loads them back, comparing Settings() as a whole, and checks how
 * failures are reported. Loading must raise an Exception that names the file and must neither
 * create nor change it. Each test works in a temporary folder of its own.
 */
#include "emulator/SimulatedRegister.h"
#include "platform/Exception.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new object for each test, and QTemporaryDir deletes its folder when
// destroyed, so no file carries over.
class RegisterStateFile : public ::testing::Test {
protected:
    QString FileName(const QString& name = QStringLiteral("register.json")) const {
        return FDir.filePath(name);
    }

    QTemporaryDir FDir;
};

TEST_F(RegisterStateFile, roundTripKeepsEverySetting) {
    auto r = SimulatedRegister::Create(101);
    r->SetStoredValue(60, 17.25);
    r->SetValueSupport(61, -3840);
    // The length 20 takes in the zero in the middle and the one closing the literal: 13 characters
    // up to the second quote, 1 zero, 5 letters and 1 zero. Tab, quotes and zeros all need
    // escaping in JSON.
    r->SetStoredCaption(69, WideString(u"ООО\t\"Ромашка\"\0конец", 20));
    r->SetMaxCaptionLength(69, 30);
    r->SetReadOnly(70, true, true);
    r->SetCaptionSupport(71, -3905);
    // An empty record and an empty picture are included, as both must come back in their places
    // rather than be skipped.
    r->SetPictures({{u"a", u""}, {}, {u"ж"}});

    r->SaveState(FileName());
    const auto loaded = SimulatedRegister::LoadState(FileName());

    EXPECT_EQ(loaded->Model(), 101);
    EXPECT_TRUE(loaded->Settings() == r->Settings());
}

TEST_F(RegisterStateFile, modelWithoutPicturesStaysWithoutPictures) {
    auto r = SimulatedRegister::Create(104);

    r->SaveState(FileName());

    EXPECT_TRUE(SimulatedRegister::LoadState(FileName())->Settings() == r->Settings());
}

TEST_F(RegisterStateFile, savingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    // The old content is no valid state, so any of it left behind would make the load below fail.
    WriteBytes(FileName(), QByteArray(100000, 'x'));

    SimulatedRegister::Create()->SaveState(FileName());

    EXPECT_NO_THROW(SimulatedRegister::LoadState(FileName()));
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("register.json")});
}

TEST_F(RegisterStateFile, unwritableFileRaisesNamingIt) {
    // The folder "missing" does not exist, so the file cannot be created.
    const QString fileName = FileName(QStringLiteral("missing/register.json"));

    try {
        SimulatedRegister::Create()->SaveState(fileName);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(fileName)) << error.what();
    }
}

TEST_F(RegisterStateFile, missingFileRaisesNamingIt) {
    try {
        SimulatedRegister::LoadState(FileName());
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(FileName())) << error.what();
    }
    // A failed load must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(FileName()));
}

// Joins the fixture with a parameter, so that TEST_P can use FileName() and the temporary folder.
class CorruptStateFile : public RegisterStateFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptStateFile, raisesNamingTheFileAndLeavesItUntouched) {
    const QByteArray content(GetParam());
    WriteBytes(FileName(), content);

    try {
        SimulatedRegister::LoadState(FileName());
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(FileName())) << error.what();
    }
    EXPECT_EQ(ReadBytes(FileName()), content);
}

// The contents range from text that does not parse to valid JSON with wrong data: an array at the
// top, no model, format 2, the unknown model 999 and a number as description.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptStateFile,
                         ::testing::Values("", "{", "not json", "[]", "{\"format\":1}",
                                           "{\"format\":2,\"model\":102}", "{\"format\":1,\"model\":999}",
                                           "{\"format\":1,\"model\":102,\"header\":{\"description\":1}}"));

TEST_F(RegisterStateFile, purposeOutsideTheTableIsCorrupt) {
    const QString fileName = FileName();
    SimulatedRegister::Create()->SaveState(fileName);
    QByteArray content = ReadBytes(fileName);
    // Matches the saved text exactly, spacing included. If the writer's layout changed, nothing
    // would be replaced, the file would load and the test would fail. 346 is the last value
    // purpose, so 347 is the first outside.
    content.replace("\"purpose\": 346", "\"purpose\": 347");
    WriteBytes(fileName, content);

    EXPECT_THROW(SimulatedRegister::LoadState(fileName), Exception);
    EXPECT_EQ(ReadBytes(fileName), content);
}

} // namespace
