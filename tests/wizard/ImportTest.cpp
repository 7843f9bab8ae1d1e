// Import: the order in which a file's entries reach the register, the result codes it passes over,
// and the files it refuses before the first driver call.

#include "emulator/ResultCodes.h"
#include "platform/Exception.h"
#include "platform/NumberFormat.h"
#include "tests/support/RegisterFixture.h"
#include "tests/wizard/ExchangeModalAnswer.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_Import.h"

#include <QFileDialog>

#include <unistd.h>

namespace {

// Each test writes a file, imports it through the driver into a simulated register, and then
// compares the logged driver calls, the stored register state and the progress counts.
class ImportTest : public ::testing::Test {
protected:
    // The decimal separator is process-wide, so a test that sets its own would otherwise change
    // how later tests read numbers.
    void TearDown() override { SetDecimalSeparator(FSeparator); }

    // The log is cleared just before the import, so it holds the calls of this import alone.
    // Progress is not reset here; a test that imports repeatedly and checks it for zero has to
    // replace it itself.
    TExchangeSummary Import(const QByteArray& content) {
        WriteBytes(Source, content);
        Fixture.ClearLog();
        return ImportFromFile(Driver, Source, Progress);
    }

    // The message of the exception that stops the import of content.
    QString ImportFailure(const QByteArray& content) {
        try {
            Import(content);
        } catch (const Exception& error) {
            return error.Message();
        }
        // FAIL() contains a plain return and does not compile in a function that returns a value,
        // so the failure is only recorded and an empty message goes back.
        ADD_FAILURE() << "no exception";
        return {};
    }

    // The order of these members matters: Device and Driver are taken from Fixture, and Source is
    // built from Folder, so each must be declared after the one it needs.
    RegisterFixture Fixture;
    SimulatedRegister& Device = Fixture.Register();
    OleVariant Driver = Fixture.Driver();
    QTemporaryDir Folder;
    QString Source = Folder.filePath(QStringLiteral("settings.xch"));
    TCountingProgress Progress;

private:
    // Read while the fixture object is constructed, before a test body can change the separator.
    char FSeparator = DecimalSeparator();
};

TEST_F(ImportTest, valuesThenCaptionsThenPicturesWhateverTheSectionOrderEachInFileOrder) {
    SetDecimalSeparator('.');

    Import("[Pictures]\r\n1=r1\r\n2=\r\n"
           "[Captions]\r\n70=\" \xCA\xE0\xF1\xF1\xE0 \"\r\n69=\"\"\r\n"
           "[ECR]\r\nModelNumber=101\r\n"
           "[Values]\r\n5=12\r\n2=0.5\r\n");

    // Each setting takes three calls: purpose, content, then the Set method. The empty caption 69
    // is sent like any other. RecordType and ShowProgress are set once ahead of the pictures, and
    // BeginAdd comes only when the first record arrives.
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), {"ValuePurpose=5",
                                              "Value=12",
                                              "SetValue()",
                                              "ValuePurpose=2",
                                              "Value=0.5",
                                              "SetValue()",
                                              "CaptionPurpose=70",
                                              "Caption=\" Касса \"",
                                              "SetCaption()",
                                              "CaptionPurpose=69",
                                              "Caption=\"\"",
                                              "SetCaption()",
                                              "ClearPictureArray()",
                                              "RecordType=3",
                                              "ShowProgress=false",
                                              "BeginAdd()",
                                              "OutboundStream=\"r1\"",
                                              "SetRecord()",
                                              "EndAdd()",
                                              "ClearOutput()"}));
    EXPECT_EQ(Device.StoredValue(5), 12);
    EXPECT_EQ(Device.StoredCaption(70), u" Касса ");
    EXPECT_EQ(Device.StoredCaption(69), u"");
}

// Keys run on across both pictures, and only the empty entries 4 and 7 divide them: 1 to 3 form
// the first picture, 5 and 6 the second. BeginAdd is called again for b1 because key 4 closed the
// picture before it. All seven keys count as done, the two closing ones included.
TEST_F(ImportTest, pictureKeysOneToSevenReplaceTheRegistersPicturesInFileOrder) {
    Import("[Pictures]\r\n1=a1\r\n2=a2\r\n3=a3\r\n4=\r\n5=b1\r\n6=b2\r\n7=\r\n");

    EXPECT_TRUE(CallLogEquals(Fixture.Log(),
                              {"ClearPictureArray()", "RecordType=3", "ShowProgress=false", "BeginAdd()",
                               "OutboundStream=\"a1\"", "SetRecord()", "OutboundStream=\"a2\"", "SetRecord()",
                               "OutboundStream=\"a3\"", "SetRecord()", "EndAdd()", "BeginAdd()",
                               "OutboundStream=\"b1\"", "SetRecord()", "OutboundStream=\"b2\"", "SetRecord()",
                               "EndAdd()", "ClearOutput()"}));
    const std::vector<std::vector<WideString>> expected = {{u"a1", u"a2", u"a3"}, {u"b1", u"b2"}};
    EXPECT_EQ(Device.Pictures(), expected);
    EXPECT_EQ(Progress.Done, 7);
}

// ClearPictureArray must depend on the file having picture keys; called regardless, it would wipe
// the register's pictures during an import that only carries values.
TEST_F(ImportTest, aFileWithoutPicturesLeavesTheRegistersPicturesAlone) {
    const auto before = Device.Pictures();

    Import("[Values]\r\n5=1\r\n");

    for (const std::string& line : Fixture.Log())
        EXPECT_EQ(line.find("Picture"), std::string::npos) << line;
    EXPECT_EQ(Device.Pictures(), before);
}

// Key 2 closes the first picture, while b1 opens a second one that no empty entry closes. The
// import does not add the missing EndAdd, so the register ends up with one picture, but the output
// is still cleared.
TEST_F(ImportTest, aLastPictureWithoutItsClosingEntryIsNeverEnded) {
    Import("[Pictures]\r\n1=a1\r\n2=\r\n3=b1\r\n");

    const CallLines log = Fixture.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "EndAdd()"), 1);
    EXPECT_EQ(log.back(), "ClearOutput()");
    EXPECT_EQ(Device.Pictures().size(), 1u);
}

// The import does not check whether a picture is open before it calls EndAdd. The driver's refusal
// becomes the exception, so a1 is never sent, and ClearOutput still follows.
TEST_F(ImportTest, everyEmptyPictureEntryCallsEndAddAndTheDriverDecides) {
    // The simulated register refuses EndAdd with no picture open.
    const QString message = ImportFailure("[Pictures]\r\n1=\r\n2=a1\r\n");

    EXPECT_EQ(message, ResultCodes::Description(ResultCodes::PictureNotOpen));
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), {"ClearPictureArray()", "RecordType=3", "ShowProgress=false",
                                              "EndAdd()", "ResultDescription", "ClearOutput()"}));
}

// ClearPictureArray doubles as the probe for picture support. Its result code makes the import
// pass over both picture entries, so of 3 announced steps 1 is done and 2 are skipped. No
// ClearOutput follows, since no output was begun.
TEST_F(ImportTest, aRegisterWithoutPicturesKeepsTheSettingsAndIgnoresThePictures) {
    Device.SetPicturesSupported(false);

    const TExchangeSummary summary = Import("[Values]\r\n5=1\r\n[Pictures]\r\n1=a1\r\n2=\r\n");

    EXPECT_TRUE(CallLogEquals(
        Fixture.Log(), {"ValuePurpose=5", "Value=1", "SetValue()", "ClearPictureArray()", "ResultCode"}));
    EXPECT_EQ(Device.StoredValue(5), 1);
    EXPECT_EQ(Progress.Steps, 3);
    EXPECT_EQ(Progress.Done, 1);
    EXPECT_EQ(summary.Skipped, 2);
}

// Nine codes run against both methods. The file has four entries and the first call of the chosen
// method fails: a code in the table leaves 3 written and 1 skipped, any other raises the driver's
// description.
TEST_F(ImportTest, resultCodesOfTheSkipTablePassSilentlyAndAnyOtherStopsTheImport) {
    struct Case {
        int Code;
        bool Skipped;
    };
    const Case cases[] = {{-4056, true}, {-6, true},     {-12, true},    {-3839, true}, {-3840, true},
                          {-3841, true}, {-3837, false}, {-3905, false}, {-1, false}};
    for (const Case& c : cases) {
        for (const char* method : {"SetValue", "SetCaption"}) {
            SCOPED_TRACE(std::to_string(c.Code) + " " + method);
            // All rounds share one simulated register, so a fault set for an earlier round has to
            // go first.
            Device.ClearFaults();
            Device.FailMember(method, 1, c.Code, ResultCodes::Description(c.Code));
            const QByteArray file = "[Values]\r\n5=1\r\n6=2\r\n[Captions]\r\n70=\"a\"\r\n71=\"b\"\r\n";

            if (c.Skipped) {
                const TExchangeSummary summary = Import(file);
                EXPECT_EQ(summary.Written, 3);
                EXPECT_EQ(summary.Skipped, 1);
            } else {
                EXPECT_EQ(ImportFailure(file), ResultCodes::Description(c.Code));
                const CallLines log = Fixture.Log();
                // Reading the description for the message is the last contact with the driver.
                // With a count of one for the method, this shows that no later entry was tried.
                EXPECT_EQ(log.back(), "ResultDescription");
                EXPECT_EQ(std::count(log.begin(), log.end(), std::string(method) + "()"), 1);
            }
        }
    }
}

// ClearOutput is owed only once the picture output has been set up. A failing ClearPictureArray
// comes before that, so its log ends without it; there ResultCode is read first, to tell a
// register without pictures from a real failure.
TEST_F(ImportTest, pictureCallsThatFailRaiseAndStillEndTheOutput) {
    struct Case {
        const char* Member;
        CallLines LogEnd;
    };
    const Case cases[] = {
        {"ClearPictureArray", {"ClearPictureArray()", "ResultCode", "ResultDescription"}},
        {"BeginAdd", {"BeginAdd()", "ResultDescription", "ClearOutput()"}},
        {"SetRecord", {"SetRecord()", "ResultDescription", "ClearOutput()"}},
        {"EndAdd", {"EndAdd()", "ResultDescription", "ClearOutput()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Member);
        Device.ClearFaults();
        Device.FailMember(c.Member, 1, -1, QStringLiteral("Нет связи"));

        EXPECT_EQ(ImportFailure("[Pictures]\r\n1=a1\r\n2=\r\n"), QStringLiteral("Нет связи"));

        const CallLines log = Fixture.Log();
        // The tail of the log is cut out by iterator arithmetic below, which would run past the
        // beginning if the log were shorter than the expected end.
        ASSERT_GE(log.size(), c.LogEnd.size());
        EXPECT_TRUE(
            CallLogEquals(CallLines(log.end() - static_cast<long>(c.LogEnd.size()), log.end()), c.LogEnd));
    }
}

// A reference file goes into many registers: one that does not convert is refused before the first
// driver call, with a message naming section, key and text of its first bad entry.
TEST_F(ImportTest, aFileThatDoesNotConvertIsRefusedWholeAndNothingIsSent) {
    SetDecimalSeparator('.');
    struct Case {
        QByteArray BadEntry;
        QStringList Named;
    };
    // Every file starts with the good entry 5=1, so an import that converted and sent entry by
    // entry would already have changed value 5 before it met the bad one. The text 0,5 is bad only
    // because the separator is a point here.
    const Case cases[] = {
        {"[Values]\r\n5=1\r\nabc=2\r\n6=3\r\n", {"Values", "abc"}},
        {"[Values]\r\n5=1\r\n7=слово\r\n6=x\r\n", {"Values", "7", "слово"}},
        {"[Values]\r\n5=1\r\n7=\r\n6=3\r\n", {"Values", "7"}},
        {"[Values]\r\n5=1\r\n7=0,5\r\n6=3\r\n", {"Values", "7", "0,5"}},
        {"[Values]\r\n5=1\r\n99999999999=1\r\n6=3\r\n", {"Values", "99999999999"}},
        {"[Values]\r\n5=1\r\n[Captions]\r\n70=\"a\"\r\n1x=\"b\"\r\n[Pictures]\r\n1=r\r\n",
         {"Captions", "1x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.BadEntry.toStdString());
        // Value 5 and the progress counts start from zero in each round, so a 5=1 that got through
        // or a progress that was begun shows up below.
        Device.SetStoredValue(5, 0);
        Progress = TCountingProgress();
        // The file holds the word in the ANSI code page.
        const QString message =
            ImportFailure(QByteArray(c.BadEntry).replace("слово", "\xF1\xEB\xEE\xE2\xEE"));

        // The word was written as ANSI bytes but is looked for as Unicode text, so the message
        // must have decoded it.
        for (const QString& part : c.Named)
            EXPECT_TRUE(message.contains(part)) << message.toStdString();
        EXPECT_TRUE(Fixture.Log().empty());
        EXPECT_EQ(Device.StoredValue(5), 0);
        EXPECT_EQ(Progress.Begins, 0);
    }
}

TEST_F(ImportTest, aFileMadeOnAnOldMacWithCrLineEndsImportsInFull) {
    SetDecimalSeparator('.');

    Import("[Values]\r5=12\r[Captions]\r70=\"a\"\r[Pictures]\r1=r1\r2=\r");

    EXPECT_TRUE(CallLogEquals(
        Fixture.Log(), {"ValuePurpose=5", "Value=12", "SetValue()", "CaptionPurpose=70", "Caption=\"a\"",
                        "SetCaption()", "ClearPictureArray()", "RecordType=3", "ShowProgress=false",
                        "BeginAdd()", "OutboundStream=\"r1\"", "SetRecord()", "EndAdd()", "ClearOutput()"}));
}

TEST_F(ImportTest, aUtf8FileFromWindowsHandsTheDriverTheRightText) {
    Import("\xEF\xBB\xBF[Captions]\r\n70=\"\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x9C\x93\"\r\n");

    EXPECT_TRUE(CallLogEquals(Fixture.Log(), {"CaptionPurpose=70", "Caption=\"При ?\"", "SetCaption()"}));
}

// The bare 70 must not be read as an empty caption, which would overwrite the stored text, nor the
// stray line among the pictures as an empty entry, which would split a and b into two pictures.
TEST_F(ImportTest, aStrayLineWithoutEqualsChangesNothing) {
    Device.SetStoredCaption(70, u"kept");

    Import("[Values]\r\n5=3\r\nstray\r\n[Captions]\r\n70\r\n[Pictures]\r\n1=a\r\nstray\r\n2=b\r\n3=\r\n");

    EXPECT_EQ(Device.StoredValue(5), 3);
    EXPECT_EQ(Device.StoredCaption(70), u"kept");
    EXPECT_EQ(Device.Pictures(), (std::vector<std::vector<WideString>>{{u"a", u"b"}}));
}

// With a comma as separator, 0,5 gives 0.5 and -1,25E2 gives -1.25 * 100 = -125.
TEST_F(ImportTest, numbersAreReadWithTheProcesssDecimalSeparator) {
    SetDecimalSeparator(',');

    Import("[Values]\r\n5=0,5\r\n6=-1,25E2\r\n");

    EXPECT_EQ(Device.StoredValue(5), 0.5);
    EXPECT_EQ(Device.StoredValue(6), -125);
}

// Only the outer pair of quotes is removed, so three quotes in a row leave one. In caption 71 the
// pairs 7F 2D and 7F 2A turn into CR and LF (0x2D - 0x20 = 0x0D, 0x2A - 0x20 = 0x0A), and the byte
// C1 is Б in the ANSI code page.
TEST_F(ImportTest, captionsAreDecodedAndHandedOverInTheAnsiCodePage) {
    Device.SetMaxCaptionLength(70, 40);

    Import("[Captions]\r\n70=\"\"\"\r\n71=\"a\x7F\x2D\x7F\x2A\xC1\"\r\n");

    EXPECT_EQ(Device.StoredCaption(70), u"\"");
    EXPECT_EQ(Device.StoredCaption(71), u"a\r\nБ");
}

// Importing nothing is no success: the operator learns that the file was not the one meant.
TEST_F(ImportTest, aMissingFileOrOneWithoutSettingsIsRefusedNamingItBeforeAnyDriverCall) {
    struct Case {
        const char* Name;
        QByteArray Content; // empty: the file is not made
    };
    // Sections alone are not enough: headers.xch has all three, but a comment and a stray line
    // give no key, so it counts as a file without settings.
    const Case cases[] = {{"none.xch", {}},
                          {"empty.xch", "\r\n"},
                          {"header.xch", "[ECR]\r\nModelNumber=102\r\n[Other]\r\n1=2\r\n"},
                          {"headers.xch", "[Values]\r\n[Captions]\r\n; 1=2\r\n[Pictures]\r\nstray\r\n"},
                          {"readme.xch", "Settings of the register\nsee the manual\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = Folder.filePath(QString::fromLatin1(c.Name));
        if (!c.Content.isEmpty())
            WriteBytes(name, c.Content);
        Fixture.ClearLog();
        TScriptedFileDialogs choose(name);

        try {
            ImportSettings(Driver, choose);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(name))) << error.what();
        }

        EXPECT_TRUE(Fixture.Log().empty());
        // The refusal has to come from ImportFromFile too, not just from the path through the
        // dialog, and before the progress begins.
        EXPECT_THROW(ImportFromFile(Driver, name, Progress), Exception);
        EXPECT_EQ(Progress.Begins, 0);
    }
}

TEST_F(ImportTest, aFileThatExistsButCannotBeReadRaisesNamingItAndSendsNothing) {
    // A directory exists under its name but cannot be read as a file, whichever user runs the
    // test.
    QStringList unreadable = {Folder.filePath(QStringLiteral("folder.xch"))};
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("folder.xch")));
    // Root reads files regardless of their permission bits, so the write-only file proves
    // something only for other users.
    if (geteuid() != 0) {
        const QString locked = Folder.filePath(QStringLiteral("locked.xch"));
        WriteBytes(locked, "[Values]\r\n5=1\r\n");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        unreadable << locked;
    }
    for (const QString& name : unreadable) {
        SCOPED_TRACE(name.toStdString());
        Fixture.ClearLog();

        try {
            ImportFromFile(Driver, name, Progress);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains(QFileInfo(name).fileName())) << error.what();
        }

        EXPECT_TRUE(Fixture.Log().empty());
        EXPECT_EQ(Progress.Begins, 0);
    }
}

// Two values, one caption and two picture entries make 5 steps; the total is announced once for
// the whole file, not per section.
TEST_F(ImportTest, progressCountsTheKeysOfTheThreeSectionsAndStepsOncePerEntry) {
    SetDecimalSeparator('.');

    Import("[ECR]\r\nModelNumber=102\r\n[Values]\r\n5=1\r\n6=2\r\n[Captions]\r\n70=\"a\"\r\n"
           "[Pictures]\r\n1=a\r\n2=\r\n[Other]\r\nx=1\r\n");

    EXPECT_EQ(Progress.Begins, 1);
    EXPECT_EQ(Progress.Steps, 5);
    EXPECT_EQ(Progress.Done, 5);
    EXPECT_EQ(Progress.Status, QStringLiteral("Импорт настроек"));
}

// Cancelling is reported by the result false, not by an exception.
TEST_F(ImportTest, cancellingTheOpenDialogChangesNothing) {
    TScriptedFileDialogs cancel;
    Fixture.ClearLog();

    EXPECT_FALSE(ImportSettings(Driver, cancel));

    EXPECT_EQ(cancel.ImportQuestions, 1);
    EXPECT_TRUE(Fixture.Log().empty());
}

TEST_F(ImportTest, aChosenFileIsImportedAndReportedAsDone) {
    WriteBytes(Source, "[Values]\r\n5=42\r\n");
    TScriptedFileDialogs choose(Source);

    EXPECT_TRUE(ImportSettings(Driver, choose));

    EXPECT_EQ(Device.StoredValue(5), 42);
}

// ImportSettings lets the exception through, so a failure cannot be mistaken for a cancelled
// dialog.
TEST_F(ImportTest, aFailingImportRaisesThroughImportSettings) {
    WriteBytes(Source, "[Values]\r\n5=42\r\n");
    Device.FailMember("SetValue", 1, -1, QStringLiteral("Нет связи"));
    TScriptedFileDialogs choose(Source);

    EXPECT_THROW(ImportSettings(Driver, choose), Exception);
}

TEST_F(ImportTest, theStandardOpenDialogAcceptsANameWithoutItsSuffix) {
    WriteBytes(Source, "[Values]\r\n5=42\r\n");
    QString objectName;
    QStringList filters;
    QString suffix;
    // The answer is arranged before ImportSettings is called, because that call does not return
    // until the modal dialog closes. The dialog's properties are copied into locals inside the
    // callback, while the dialog still exists.
    AnswerModal<QFileDialog>([&](QFileDialog& dialog) {
        objectName = dialog.objectName();
        filters = dialog.nameFilters();
        suffix = dialog.defaultSuffix();
        // The default suffix completes this name to settings.xch, the file written above.
        dialog.selectFile(Folder.filePath(QStringLiteral("settings")));
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version, which handles the chosen
        // name.
        static_cast<QDialog&>(dialog).accept();
    });

    EXPECT_TRUE(ImportSettings(Driver));

    EXPECT_EQ(objectName, QStringLiteral("OpenDialog"));
    EXPECT_EQ(filters, QStringList({QStringLiteral("Файлы импорта/экспорта(*.xch) (*.xch)"),
                                    QStringLiteral("Все файлы (*.*)")}));
    EXPECT_EQ(suffix, QStringLiteral("xch"));
    EXPECT_EQ(Device.StoredValue(5), 42);
}

TEST_F(ImportTest, cancellingTheStandardOpenDialogReturnsFalse) {
    AnswerModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    Fixture.ClearLog();

    EXPECT_FALSE(ImportSettings(Driver));

    EXPECT_TRUE(Fixture.Log().empty());
}

} // namespace
