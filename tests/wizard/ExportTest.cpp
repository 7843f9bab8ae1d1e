// Export: the driver conversation, the file it writes, and what a failure leaves behind.

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "tests/support/RegisterFixture.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_SettingNodes.h"

#include "emulator/ResultCodes.h"
#include "platform/Exception.h"

#include "components/RymProgressForm.h"
#include "tests/wizard/ExchangeModalAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <string>

namespace {

using std::to_string;

// Thirteen property reads make up the eight header keys, because Date and Time take three reads
// each and Version takes ROMVersion and UBuild. They come before any selected setting, so each
// expected log of a whole export begins here.
CallLines HeaderCalls() {
    return {"Model", "UDescription", "SerialNumber", "ROMVersion", "UBuild", "UCodePage", "Fiscal",
            "Day",   "Month",        "Year",         "Hour",       "Minute", "Second"};
}

// Adds the calls that one pass over the status pictures makes. Pictures count from 1 in the driver
// while the vector counts from 0. Two pictures of three and two records give 2 + 13 + 11 + 1 = 27
// entries: four calls open each report, two fetch each record and three end it.
void AppendPictureCalls(CallLines& log, const std::vector<std::vector<WideString>>& pictures) {
    log.insert(log.end(), {"GetStatusPictureArray()", "PictureNumber"});
    for (std::size_t n = 1; n <= pictures.size(); ++n) {
        log.insert(log.end(),
                   {"PictureNumber=" + to_string(n), "ReportType=21", "ShowProgress=false", "BeginReport()"});
        for (std::size_t record = 0; record < pictures[n - 1].size(); ++record)
            log.insert(log.end(), {"GetRecord()", "InboundStream"});
        // The end of a picture is found by one GetRecord() more than there are records. It does
        // not succeed, and ResultCode then tells the end of the data from a real failure, for
        // which ResultDescription would follow.
        log.insert(log.end(), {"GetRecord()", "ResultCode", "EndReport()"});
    }
    log.push_back("ClearOutput()");
}

// What a full export asks of this register, derived from what the register supports.
CallLines FullExportCalls(const SimulatedRegister& device) {
    // Built from the register's support codes rather than from a fixed list, so a test may change
    // the support of a purpose and still compare the whole log. Call it after such changes.
    CallLines log = HeaderCalls();
    // Purposes 0 to 346 are all asked, and Value is read only when the register supports the
    // purpose. An unsupported one leaves two log entries instead of three.
    for (int p = 0; p <= 346; ++p) {
        log.insert(log.end(), {"ValuePurpose=" + to_string(p), "GetValue()"});
        if (device.ValueSupport(p) == 0)
            log.push_back("Value");
    }
    for (int p = 0; p <= 302; ++p) {
        // These two captions are not even asked for, so neither their CaptionPurpose nor a
        // GetCaption() may appear: 303 purposes give 301 questions.
        if (p == 121 || p == 249)
            continue;
        log.insert(log.end(), {"CaptionPurpose=" + to_string(p), "GetCaption()"});
        if (device.CaptionSupport(p) == 0)
            log.push_back("Caption");
    }
    AppendPictureCalls(log, device.Pictures());
    return log;
}

// Latin-1 turns each byte into one character, so text in code page 1251 passes through undecoded
// and no byte is lost. The line end that closes the file gives an empty last piece, which is
// dropped: "a\r\nb\r\n" yields two lines, not three.
QStringList Lines(const QByteArray& bytes) {
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The members initialize in the order they are declared, and later ones use earlier ones: Device
// and Driver come from Fixture, Target from Folder. Keep that order when adding a member.
class ExportTest : public ::testing::Test {
protected:
    TExchangeSummary Export(const TSettingsSelection& selection) {
        return ExportToFile(Driver, selection, Target, Progress);
    }

    RegisterFixture Fixture;
    SimulatedRegister& Device = Fixture.Register();
    OleVariant Driver = Fixture.Driver();
    QTemporaryDir Folder;
    QString Target = Folder.filePath(QStringLiteral("settings.xch"));
    TCountingProgress Progress;
};

TEST_F(ExportTest, fullExportAsksEveryPurposeOnceAndSkipsTheUnavailableSilently) {
    // One purpose per skip code, so the whole table of codes that leave no entry is in the log.
    const int skipCodes[] = {-6, -12, -3839, -3840, -3841};
    for (int i = 0; i < 5; ++i) {
        // Purposes 20 to 24 get one code each, both as value and as caption. FullExportCalls sees
        // a support code other than 0 and expects no Value, no Caption and no ResultDescription
        // for them.
        Device.SetValueSupport(20 + i, skipCodes[i]);
        Device.SetCaptionSupport(20 + i, skipCodes[i]);
    }
    Fixture.ClearLog();

    Export(FullSelection());

    EXPECT_TRUE(CallLogEquals(Fixture.Log(), FullExportCalls(Device)));
    const TIniFile file = TIniFile::Load(Target);
    for (int i = 0; i < 5; ++i) {
        // The default "absent" separates a key that is missing from a key with an empty value,
        // which would read back as "".
        EXPECT_EQ(file.ReadString("Values", to_string(20 + i), "absent"), "absent");
        EXPECT_EQ(file.ReadString("Captions", to_string(20 + i), "absent"), "absent");
    }
}

TEST_F(ExportTest, fullExportWritesTheFourSectionsInOrderWithTheHeaderKeysFirst) {
    Export(FullSelection());

    const QStringList lines = Lines(ReadBytes(Target));
    QStringList sections;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1Char('[')))
            sections << line;
    EXPECT_EQ(sections, QStringList({"[ECR]", "[Values]", "[Captions]", "[Pictures]"}));
    ASSERT_GE(lines.size(), 9);
    const QStringList header = lines.mid(1, 8);
    const QRegularExpression expected[] = {QRegularExpression("^ModelNumber=102$"),
                                           QRegularExpression("^ModelDescription=.+$"),
                                           QRegularExpression("^SerialNumber=00204518$"),
                                           QRegularExpression("^Version=3\\.10\\.4512$"),
                                           QRegularExpression("^CodePage=1251$"),
                                           QRegularExpression("^Fiscal=Yes$"),
                                           QRegularExpression("^Date=\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d$"),
                                           QRegularExpression("^Time=\\d\\d:\\d\\d:\\d\\d$")};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(expected[i].match(header[i]).hasMatch()) << header[i].toStdString();
}

TEST(ExportHeaderTest, theHeaderHoldsTheRegistersDataInItsEightFormatsZeroPadded) {
    struct Case {
        int Model;
        QDateTime Moment;
        AnsiString Header;
    };
    // The moments need padding: day 5 and month 3 become 05.03, 9:07:00 becomes 09:07:00, and the
    // year 987 becomes 0987. The two models also differ in Fiscal, so both its Yes and its No are
    // covered.
    const Case cases[] = {
        {101, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0)),
         "[ECR]\r\nModelNumber=101\r\nModelDescription=" + WideToAnsiString(u"ВИРОВОРИ-ЗЕДЕДА 101К") +
             "\r\nSerialNumber=00101734\r\nVersion=2.04.1187\r\nCodePage=1251\r\nFiscal=No\r\n"
             "Date=05.03.2024\r\nTime=09:07:00\r\n"},
        {102, QDateTime(QDate(987, 12, 31), QTime(23, 59, 58)),
         "[ECR]\r\nModelNumber=102\r\nModelDescription=" + WideToAnsiString(u"ВИРОВОРИ-ЗЕДЕДА 102Ф") +
             "\r\nSerialNumber=00204518\r\nVersion=3.10.4512\r\nCodePage=1251\r\nFiscal=Yes\r\n"
             "Date=31.12.0987\r\nTime=23:59:58\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        RegisterFixture fixture(c.Model);
        fixture.Register().FixClock(c.Moment);
        OleVariant driver = fixture.Driver();
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("settings.xch"));
        TCountingProgress progress;

        // An empty selection leaves the header alone in the file, so the whole file can be
        // compared byte for byte. Sections without entries are not written.
        ExportToFile(driver, TSettingsSelection{}, target, progress);

        EXPECT_EQ(ReadBytes(target).toStdString(), c.Header);
    }
}

TEST_F(ExportTest, valuesAndCaptionsAreWrittenInAscendingPurposeOrderAsTheRegisterHoldsThem) {
    Device.SetStoredValue(5, 5);
    Device.SetStoredValue(300, -0.5);
    Device.SetCaptionSupport(70, 0);
    // A line break cannot stand inside one line of the file, and this caption also has outer
    // blanks and quotes. It is compared after DecodeCaption, so the test demands the same text
    // back, not a certain way of writing it.
    Device.SetStoredCaption(70, u" \"РОМАШКА\"\r\n ");

    Export(FullSelection());

    const TIniFile file = TIniFile::Load(Target);
    EXPECT_EQ(file.ReadString("Values", "5", {}), "5");
    EXPECT_EQ(file.ReadString("Values", "300", {}), FormatGeneral(-0.5));
    EXPECT_EQ(DecodeCaption(file.ReadString("Captions", "70", {})), WideToAnsiString(u" \"РОМАШКА\"\r\n "));
    std::vector<int> valueKeys;
    for (const AnsiString& key : file.ReadSection("Values"))
        valueKeys.push_back(std::stoi(key));
    EXPECT_TRUE(std::is_sorted(valueKeys.begin(), valueKeys.end()));
    EXPECT_EQ(valueKeys.back(), 346);
}

TEST_F(ExportTest, theAccessPasswordAndCaption249NeverReachTheFileEvenWhenSelected) {
    // Both captions are made readable, so their absence from the file can only come from the
    // export itself and not from a skip code.
    Device.SetCaptionSupport(121, 0);
    Device.SetStoredCaption(121, u"4711");
    Device.SetCaptionSupport(249, 0);
    TSettingsSelection selection;
    selection.CaptionPurposes.set(121).set(249).set(120);
    Fixture.ClearLog();

    Export(selection);
    const TIniFile selected = TIniFile::Load(Target);
    Export(FullSelection());
    const TIniFile full = TIniFile::Load(Target);

    EXPECT_EQ(selected.ReadSection("Captions"), std::vector<AnsiString>({"120"}));
    for (const TIniFile* file : {&selected, &full}) {
        EXPECT_EQ(file->ReadString("Captions", "121", "absent"), "absent");
        EXPECT_EQ(file->ReadString("Captions", "249", "absent"), "absent");
    }
    // The log was cleared before the first export and not between the two, so it covers the
    // selected and the full one. The two captions must not even be asked for.
    for (const std::string& line : Fixture.Log()) {
        EXPECT_NE(line, "CaptionPurpose=121");
        EXPECT_NE(line, "CaptionPurpose=249");
    }
}

TEST_F(ExportTest, twoPicturesOfThreeAndTwoRecordsGiveKeysOneToSevenClosedByEmptyValues) {
    Device.SetPictures({{u"a1", u"a2", u"a3"}, {u"b1", u"b2"}});

    Export(FullSelection());

    const TIniFile file = TIniFile::Load(Target);
    const std::vector<AnsiString> keys = file.ReadSection("Pictures");
    // Keys count on through all pictures and do not restart, and an empty value closes each
    // picture: 3 records + 1 + 2 records + 1 = 7 keys. The ASSERT also protects the indexing of
    // keys below.
    ASSERT_EQ(keys, std::vector<AnsiString>({"1", "2", "3", "4", "5", "6", "7"}));
    const char* const values[] = {"a1", "a2", "a3", "", "b1", "b2", ""};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(file.ReadString("Pictures", keys[i], "absent"), values[i]);
    const CallLines log = Fixture.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "ClearOutput()"), 1);
    EXPECT_EQ(log.back(), "ClearOutput()");
}

TEST_F(ExportTest, aRegisterWithoutStatusPicturesGivesNoPicturesSectionAndNoMessage) {
    Device.SetPicturesSupported(false);
    Fixture.ClearLog();

    Export(FullSelection());

    const CallLines log = Fixture.Log();
    // ResultCode without a following ResultDescription means that the refusal is taken as "no
    // pictures" and no text is fetched to raise. ClearOutput() is missing too, as no report was
    // begun.
    EXPECT_TRUE(
        CallLogEquals(CallLines(log.end() - 2, log.end()), {"GetStatusPictureArray()", "ResultCode"}));
    EXPECT_FALSE(ReadBytes(Target).contains("[Pictures]"));
}

TEST_F(ExportTest, onlyPaymentsSelectedAsksOnlyItsPurposesAndWritesNoPictures) {
    TSettingsSelection payments;
    payments.CaptionPurposes = SettingNodes[2].CaptionPurposes;
    payments.ValuePurposes = SettingNodes[2].ValuePurposes;
    Fixture.ClearLog();

    Export(payments);

    CallLines expected = HeaderCalls();
    for (int p : {2, 3, 41})
        expected.insert(expected.end(), {"ValuePurpose=" + to_string(p), "GetValue()", "Value"});
    for (int p : {66, 67, 68})
        expected.insert(expected.end(), {"CaptionPurpose=" + to_string(p), "GetCaption()", "Caption"});
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), expected));
    const TIniFile file = TIniFile::Load(Target);
    EXPECT_EQ(file.ReadSection("Values"), std::vector<AnsiString>({"2", "3", "41"}));
    EXPECT_EQ(file.ReadSection("Captions"), std::vector<AnsiString>({"66", "67", "68"}));
    EXPECT_EQ(file.KeyCount("Pictures"), 0u);
}

TEST_F(ExportTest, aSelectionOfPurposesFrom256UpAndOfStatusPicturesIsHonoured) {
    TSettingsSelection selection;
    // The Ext sets hold purposes from 256 up, and the bit number is the purpose less 256: value
    // 300 is bit 44 and caption 260 is bit 4.
    selection.ExtValuePurposes.set(300 - 256);
    selection.ExtCaptionPurposes.set(260 - 256);
    selection.PictureKinds.set(0);
    Fixture.ClearLog();

    Export(selection);

    CallLines expected = HeaderCalls();
    expected.insert(expected.end(), {"ValuePurpose=300", "GetValue()", "Value"});
    expected.insert(expected.end(), {"CaptionPurpose=260", "GetCaption()", "Caption"});
    AppendPictureCalls(expected, Device.Pictures());
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), expected));
}

TEST_F(ExportTest, progressRunsOverSixHundredFiftyOneStepsWithItsStatus) {
    // The total is 347 value purposes + 303 caption purposes + 1 picture kind = 651. A purpose
    // counts as a step even when it is not selected or is passed over, like captions 121 and 249,
    // so an empty selection also runs through them all.
    struct Case {
        TSettingsSelection Selection;
        int StepsDone;
    };
    // The full pass has no picture-kind step; the selected pass has one.
    const Case cases[] = {{FullSelection(), 650}, {TSettingsSelection{}, 651}};
    for (const Case& c : cases) {
        TCountingProgress progress;

        ExportToFile(Driver, c.Selection, Target, progress);

        EXPECT_EQ(progress.Steps, 651);
        EXPECT_EQ(progress.Status, QStringLiteral("Экспорт настроек"));
        EXPECT_EQ(progress.Done, c.StepsDone);
    }
}

TEST_F(ExportTest, anExistingFileIsReplacedWholeByTheNewExport) {
    WriteBytes(Target, "[Values]\r\n999=1\r\n[Other]\r\nkey=value\r\n");

    Export(TSettingsSelection{});

    const TIniFile file = TIniFile::Load(Target);
    EXPECT_EQ(file.KeyCount("Values"), 0u);
    EXPECT_EQ(file.KeyCount("Other"), 0u);
    EXPECT_EQ(file.KeyCount("ECR"), 8u);
}

// A failure at any point of the export raises the driver's text and leaves the operator's previous file
// exactly as it was, with no partial file beside it.
TEST_F(ExportTest, aFailureAnywhereKeepsThePreviousFileAndLeavesNoPartialFile) {
    // Nth says which call of Member fails, counted from 1, and LogEnd is the tail the log must
    // then have. GetValue 11 fails at purpose 10, because purposes start at 0. Once a report has
    // been begun, ClearOutput() follows the failure, but only after ResultDescription has been
    // read.
    struct Case {
        const char* Member;
        int Nth;
        CallLines LogEnd;
    };
    const Case cases[] = {
        {"GetValue", 11, {"ValuePurpose=10", "GetValue()", "ResultDescription"}},
        {"GetCaption", 1, {"CaptionPurpose=0", "GetCaption()", "ResultDescription"}},
        {"GetStatusPictureArray", 1, {"GetStatusPictureArray()", "ResultCode", "ResultDescription"}},
        {"BeginReport", 2, {"BeginReport()", "ResultDescription", "ClearOutput()"}},
        {"GetRecord", 2, {"GetRecord()", "ResultCode", "ResultDescription", "ClearOutput()"}},
        {"EndReport", 1, {"EndReport()", "ResultDescription", "ClearOutput()"}},
    };
    const QByteArray previous = "[ECR]\r\nModelNumber=101\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Member);
        WriteBytes(Target, previous);
        Device.ClearFaults();
        Device.FailMember(c.Member, c.Nth, -1, QStringLiteral("Нет связи"));
        Fixture.ClearLog();

        try {
            Export(FullSelection());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Нет связи"));
        }

        const CallLines log = Fixture.Log();
        ASSERT_GE(log.size(), c.LogEnd.size());
        EXPECT_TRUE(
            CallLogEquals(CallLines(log.end() - static_cast<long>(c.LogEnd.size()), log.end()), c.LogEnd));
        EXPECT_EQ(ReadBytes(Target), previous);
        EXPECT_EQ(FolderEntries(Folder.path()), QStringList({"settings.xch"}));
    }
}

// What an import would read back differently stops the export before the previous file is touched.
TEST_F(ExportTest, aSettingTheFileCannotCarryStopsTheExportNamingItAndKeepsThePreviousFile) {
    struct Case {
        const char* Name;
        std::function<void(SimulatedRegister&)> Arrange;
        QString Message;
        const char* LastCall;
    };
    // NaN and infinity are refused as soon as they are read, so Value is the last call. A refused
    // picture is still followed by ClearOutput(), since the picture pass had begun.
    const Case cases[] = {
        {"NaN", [](SimulatedRegister& d) { d.SetStoredValue(10, std::nan("")); },
         QStringLiteral("Параметр 10: значение NAN не может быть записано в файл обмена"), "Value"},
        {"Infinite", [](SimulatedRegister& d) { d.SetStoredValue(300, -HUGE_VAL); },
         QStringLiteral("Параметр 300: значение -INF не может быть записано в файл обмена"), "Value"},
        {"EmptyRecord",
         [](SimulatedRegister& d) {
             // An empty value closes a picture in the file, so b1, empty, b3 would read back as
             // two pictures, b1 and b3.
             d.SetPictures({{u"a1"}, {u"b1", u"", u"b3"}});
         },
         QStringLiteral("Картинка 2: пустая запись не может быть записана в файл обмена"), "ClearOutput()"},
        {"NoRecords",
         [](SimulatedRegister& d) {
             // A picture without records would leave only its closing empty value, with nothing
             // before it to close. The message counts pictures from 1, so this one is number 3.
             d.SetPictures({{u"a1"}, {u"b1"}, {}});
         },
         QStringLiteral("Картинка 3 без записей не может быть записана в файл обмена"), "ClearOutput()"},
    };
    const QByteArray previous = "[ECR]\r\nModelNumber=101\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RegisterFixture fixture;
        c.Arrange(fixture.Register());
        OleVariant driver = fixture.Driver();
        WriteBytes(Target, previous);

        try {
            ExportToFile(driver, FullSelection(), Target, Progress);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }

        EXPECT_EQ(fixture.Log().back(), c.LastCall);
        EXPECT_EQ(ReadBytes(Target), previous);
        EXPECT_EQ(FolderEntries(Folder.path()), QStringList({"settings.xch"}));
    }
}

TEST_F(ExportTest, pictureRecordsWithBlanksOrEnclosingQuotesAreQuotedOthersStandAsTheyAre) {
    // The four records cover the rule: a leading blank and a trailing tab bring quotes, as does a
    // pair of quotes around the whole text. Nothing inside is escaped, so "b" becomes ""b"", while
    // semicolons alone leave a record as it is.
    Device.SetPictures({{u" a;1", u"\"b\"", u"c;;d", u"'e'\t"}});

    Export(FullSelection());

    const QStringList lines = Lines(ReadBytes(Target));
    const qsizetype pictures = lines.indexOf(QStringLiteral("[Pictures]"));
    ASSERT_GE(pictures, 0);
    EXPECT_EQ(lines.mid(pictures + 1),
              QStringList({"1=\" a;1\"", "2=\"\"b\"\"", "3=c;;d", "4=\"'e'\t\"", "5="}));
}

TEST_F(ExportTest, aFailedExportToANewNameCreatesNoFile) {
    Device.FailMember("GetValue", 11, -1, QStringLiteral("Нет связи"));

    EXPECT_THROW(Export(FullSelection()), Exception);

    EXPECT_TRUE(FolderEntries(Folder.path()).isEmpty());
}

TEST_F(ExportTest, codesOutsideTheSkipTableStopTheExportWithTheDriversText) {
    // -3837 and -4056 mean "not available" or "read-only" elsewhere, but an export does not pass over them.
    for (int code : {-3837, -4056, -3905, -1}) {
        SCOPED_TRACE(code);
        Device.ClearFaults();
        // The third GetCaption() is the one for purpose 2. A code outside the skip table must not
        // be passed over, so each code here has to come out as an exception with its own text.
        Device.FailMember("GetCaption", 3, code, ResultCodes::Description(code));

        try {
            Export(FullSelection());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), ResultCodes::Description(code));
        }
    }
}

TEST_F(ExportTest, aTargetThatCannotBeWrittenRaisesNamingTheFile) {
    const QString target = Folder.filePath(QStringLiteral("missing/settings.xch"));

    try {
        ExportToFile(Driver, TSettingsSelection{}, target, Progress);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("settings.xch"))) << error.what();
    }
}

// --- ExportSettings: the dialogs around the export -----------------------------------------------------

bool ProgressWindowShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TRymProgressForm*>(window) && window->isVisible())
            return true;
    return false;
}

// Has to be called before ExportSettings, which stays inside the modal dialog until a button is
// clicked.
void AnswerSelection(bool ok) {
    AnswerModal<TfrmWizard_SelectSettings>(
        [ok](TfrmWizard_SelectSettings& form) { (ok ? form.btnOK : form.btnCancel)->click(); });
}

TEST_F(ExportTest, cancellingTheSelectionAsksForNoFileAndTouchesNone) {
    TScriptedFileDialogs dialogs(Target);
    AnswerSelection(false);
    Fixture.ClearLog();

    EXPECT_FALSE(ExportSettings(Driver, SettingNodes, SettingNodesHighIndex, dialogs));

    EXPECT_EQ(dialogs.ExportQuestions, 0);
    // Model is read once before the selection dialog opens; nothing else may be asked until the
    // operator has confirmed both dialogs.
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), {"Model"}));
    EXPECT_TRUE(FolderEntries(Folder.path()).isEmpty());
}

TEST_F(ExportTest, cancellingTheSaveDialogKeepsTheFileThatIsThere) {
    WriteBytes(Target, "old");
    TScriptedFileDialogs cancel;
    AnswerSelection(true);
    Fixture.ClearLog();

    EXPECT_FALSE(ExportSettings(Driver, SettingNodes, SettingNodesHighIndex, cancel));

    EXPECT_EQ(cancel.ExportQuestions, 1);
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), {"Model"}));
    EXPECT_EQ(ReadBytes(Target), "old");
}

TEST_F(ExportTest, okWithEveryGroupCheckedExportsEverythingTheRegisterHas) {
    Device.SetCaptionSupport(223, 0);
    Device.SetValueSupport(8, 0);
    TScriptedFileDialogs dialogs(Target);
    AnswerSelection(true);
    Fixture.ClearLog();

    EXPECT_TRUE(ExportSettings(Driver, SettingNodes, SettingNodesHighIndex, dialogs));

    // Model appears twice in a row: once before the selection dialog and once as the first read of
    // the header.
    CallLines expected = {"Model"};
    const CallLines full = FullExportCalls(Device);
    expected.insert(expected.end(), full.begin(), full.end());
    EXPECT_TRUE(CallLogEquals(Fixture.Log(), expected));
    const TIniFile file = TIniFile::Load(Target);
    EXPECT_NE(file.ReadString("Captions", "223", "absent"), "absent");
    EXPECT_NE(file.ReadString("Values", "8", "absent"), "absent");
    EXPECT_FALSE(ProgressWindowShown());
}

TEST_F(ExportTest, aFailedExportRaisesThroughExportSettingsAndClosesTheProgressWindow) {
    Device.FailMember("GetValue", 11, -1, QStringLiteral("Нет связи"));
    TScriptedFileDialogs dialogs(Target);
    AnswerSelection(true);

    EXPECT_THROW(ExportSettings(Driver, SettingNodes, SettingNodesHighIndex, dialogs), Exception);

    EXPECT_FALSE(ProgressWindowShown());
    EXPECT_TRUE(FolderEntries(Folder.path()).isEmpty());
}

TEST_F(ExportTest, theStandardSaveDialogAddsTheSuffixAndReplacesAFileWithoutAQuestion) {
    WriteBytes(Target, "[Values]\r\n999=1\r\n");
    AnswerSelection(true);
    QString objectName;
    QStringList filters;
    QString suffix;
    bool asksBeforeOverwrite = true;
    QTimer::singleShot(0, [&] {
        // The selection dialog is answered first; the save dialog follows it.
        AnswerModal<QFileDialog>([&](QFileDialog& dialog) {
            objectName = dialog.objectName();
            const auto* shownFilters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < shownFilters->count(); ++i)
                filters << shownFilters->itemText(i);
            suffix = dialog.defaultSuffix();
            asksBeforeOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            // The name is given without an extension; the default suffix has to turn it into
            // settings.xch, the name of the file already there.
            dialog.selectFile(Folder.filePath(QStringLiteral("settings")));
            // QFileDialog makes accept() protected, while in QDialog it is public. The call is
            // virtual, so the file dialog's own accept() still runs.
            static_cast<QDialog&>(dialog).accept();
        });
    });

    EXPECT_TRUE(ExportSettings(Driver, SettingNodes, SettingNodesHighIndex));

    EXPECT_EQ(objectName, QStringLiteral("SaveDialog"));
    EXPECT_EQ(filters,
              QStringList({QStringLiteral("Файлы импорта/экспорта(*.xch)"), QStringLiteral("Все файлы")}));
    EXPECT_EQ(suffix, QStringLiteral("xch"));
    EXPECT_FALSE(asksBeforeOverwrite);
    EXPECT_EQ(FolderEntries(Folder.path()), QStringList({"settings.xch"}));
    const TIniFile file = TIniFile::Load(Target);
    EXPECT_EQ(file.ReadString("Values", "999", "absent"), "absent");
    EXPECT_EQ(file.KeyCount("ECR"), 8u);
}

// 104 + 256 = 360 has the same low byte as 104 and must hide the groups just like 104 itself,
// while 24 + 112 = 136 has another low byte and shows them.
TEST(ExportPictureGroups, onlyTheModelWithoutStatusPicturesHidesThePictureGroups) {
    EXPECT_TRUE(ShowsPictureGroups(101));
    EXPECT_TRUE(ShowsPictureGroups(102));
    EXPECT_FALSE(ShowsPictureGroups(104));
    EXPECT_FALSE(ShowsPictureGroups(104 + 256));
    EXPECT_TRUE(ShowsPictureGroups(24 + 112));
}

} // namespace
