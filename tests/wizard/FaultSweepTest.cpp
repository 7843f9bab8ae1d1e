// Every driver call of every wizard operation, failing in turn: the operator sees the register's text,
// the window comes back whole with its page flags right, and the next operation succeeds.

#include "components/RymProgressForm.h"
#include "platform/Exception.h"
#include "platform/Sleep.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_CommonCS.h"
#include "wizard/Wizard_ExchangeProgress.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"
#include "wizard/Wizard_PaymentsProp.h"
#include "wizard/Wizard_SelectSettings.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

// -1 is not one of the codes an export passes over, so a fault has to surface as an error and
// cannot be mistaken for a missing setting.
constexpr int FaultCode = -1;
const QString FaultText = QStringLiteral("Нет связи с ККМ");

// These are the indices in pagesInfo and in PageOnTab's array. Loops run from CommonTab to
// ClisheTab, so the numbers must stay consecutive.
constexpr int CommonTab = 0;
constexpr int PaymentsTab = 1;
constexpr int ClisheTab = 2;

// Calls whose failure the wizard does not examine: a failed one changes nothing the operator sees.
using TUnexamined = std::set<std::string>;

// What a failing run names: the operation, the position and the call that failed.
std::string Where(const std::string& Operation, std::size_t Position, const CallLines& Reference) {
    std::ostringstream out;
    out << Operation << ", call " << Position << " of " << Reference.size() << " failing: \""
        << Reference[Position - 1] << '"';
    return out.str();
}

// The texts the error display showed, readable in a failure message.
std::string Shown(const TExceptionDisplayAnswer& Answer) {
    // Every text shown so far is joined, so an error displayed twice gives "X | X" and no longer
    // equals ShownFor. No display at all gives an empty string.
    return Answer.Texts().join(QStringLiteral(" | ")).toStdString();
}

std::string ShownFor(bool Raised) {
    return Raised ? FaultText.toStdString() : std::string();
}

bool AnyProgressWindow() {
    // Hidden windows count as well: the progress window has to be gone, not just out of sight.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* window) { return qobject_cast<TRymProgressForm*>(window) != nullptr; });
}

std::vector<std::size_t> EveryPosition(const CallLines& Log) {
    // Positions count from 1, as FailAt and Where expect: a log of three calls gives 1, 2, 3.
    std::vector<std::size_t> positions(Log.size());
    std::iota(positions.begin(), positions.end(), 1);
    return positions;
}

bool InValueOrCaptionPass(const std::string& Line) {
    static const std::regex passCall("(Value|Caption)Purpose=\\d+|Get(Value|Caption)\\(\\)|Value|Caption");
    return std::regex_match(Line, passCall);
}

// A full export asks its 650 purposes all alike, and a fault at each of its two thousand calls takes a
// tenth of a second through the window: every call outside the value and caption passes, and inside
// them the first of each kind (the call and the one after it, purpose numbers left out).
std::vector<std::size_t> EveryKindOfCall(const CallLines& Log) {
    static const std::regex number("\\d+");
    std::set<std::string> kinds;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < Log.size(); ++i) {
        const std::string next = i + 1 < Log.size() ? Log[i + 1] : std::string();
        // The call and the one after it form the kind: GetValue() followed by Value is an
        // available purpose, GetValue() followed by the next ValuePurpose an unavailable one. With
        // numbers replaced, "ValuePurpose=12 / GetValue()" and "ValuePurpose=13 / GetValue()" are
        // one kind, and only the first is kept.
        const std::string kind = std::regex_replace(Log[i] + " / " + next, number, "#");
        if (!InValueOrCaptionPass(Log[i]) || kinds.insert(kind).second)
            positions.push_back(i + 1);
    }
    return positions;
}

std::size_t IndexOf(const CallLines& Log, const std::string& Line) {
    // Gives Log.size() when the line is not there. Callers compare with the size to test for
    // presence or absence.
    return static_cast<std::size_t>(std::find(Log.begin(), Log.end(), Line) - Log.begin());
}

// The settings whose content is neither what the register held before an operation nor what the
// operation leaves there when it runs through, named for a failure message: what nobody read or chose.
std::string Strays(const RegisterSettings& Before, const RegisterSettings& Through,
                   const RegisterSettings& Now) {
    // Each value and caption is judged by itself, because a write that stops halfway leaves some
    // settings new and others old. Passing the same settings as Before and Through allows no
    // difference at all. The pictures are compared as one whole.
    std::ostringstream out;
    for (int purpose = 0; purpose < ValuePurposeCount; ++purpose) {
        const double now = Now.Values[purpose].Value;
        if (now != Before.Values[purpose].Value && now != Through.Values[purpose].Value)
            out << "value " << purpose << " is " << now << "; ";
    }
    for (int purpose = 0; purpose < CaptionPurposeCount; ++purpose) {
        const WideString& now = Now.Captions[purpose].Text;
        if (now != Before.Captions[purpose].Text && now != Through.Captions[purpose].Text)
            out << "caption " << purpose << " is \"" << QString::fromStdU16String(now).toStdString()
                << "\"; ";
    }
    if (Now.Pictures != Before.Pictures && Now.Pictures != Through.Pictures)
        out << "the status pictures; ";
    return out.str();
}

bool AnySettingWritten(const CallLines& Log) {
    return std::any_of(Log.begin(), Log.end(), [](const std::string& line) {
        return line == "SetValue()" || line == "SetCaption()";
    });
}

struct TPageFlags {
    bool NeedRead;
    bool Modified;
    bool operator==(const TPageFlags&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TPageFlags& Flags) {
    return Out << "{NeedRead " << Flags.NeedRead << ", Modified " << Flags.Modified << '}';
}

// The window sweeps share one pattern. A run without faults gives the reference log; then the
// operation is repeated with one call of that log failing, the texts, flags and settings are
// checked, and a further run without the fault must finish the job. The read and write sweeps also
// call StartOver in each round, so no round builds on another.
class FaultSweepTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        ASSERT_TRUE(Folder.isValid());
        // The common page's pause after a speed change would only slow the sweep down.
        FPreviousSleep = SetSleepFunction([](int) {});
    }

    void TearDown() override {
        Form.reset();
        // The replacement would outlive the fixture if the previous function were not put back,
        // and later tests would then run without pauses.
        SetSleepFunction(FPreviousSleep);
        WizardFixture::TearDown();
    }

    // A register of its own and a new window on it: what one run did stays out of the next.
    void StartOver(int Tab) {
        // The old window goes first, since it works on the driver of the register that is replaced
        // next. The page pointers die with it and are set again below.
        Form.reset();
        Register = SimulatedRegister::Create();
        // With the clock fixed, Date and Time come out the same in each run, so exported files can
        // be compared byte for byte.
        Register->FixClock(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        Driver = Register->AsVariant();
        // The window as WizardShow builds it, on the given tab, not yet shown.
        Form = CreateWizardWindow(false, QApplication::font(), Driver);
        Common = Form->findChild<TfrmWizard_CommonCS*>();
        Payments = Form->findChild<TfrmWizard_PaymentsProp*>();
        Clishe = Form->findChild<TfrmWizard_ClisheProp*>();
        Form->pagesInfo->setCurrentIndex(Tab);
    }

    // Showing reads the current tab.
    void ShowWindow() {
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    TCustomWizardForm* PageOnTab(int Tab) const {
        const std::array<TCustomWizardForm*, 3> pages = {Common, Payments, Clishe};
        return pages.at(Tab);
    }

    std::vector<TPageFlags> Flags() const {
        std::vector<TPageFlags> flags;
        for (int tab = CommonTab; tab <= ClisheTab; ++tab)
            flags.push_back({PageOnTab(tab)->FNeedRead, PageOnTab(tab)->FModified});
        return flags;
    }

    // A register whose extended-report setting holds more than the switch: the common page marks
    // itself modified while reading it, to write back the switch alone.
    void HoldExtraReportBits() { Register->SetStoredValue(207, 3); }

    // What an operator does to the first control of a page that takes the focus: Down, a digit, Space.
    void OperateOnPage(QWidget* Page) {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        const QList<QWidget*> controls = Page->findChildren<QWidget*>();
        const auto first = std::find_if(controls.begin(), controls.end(), [](const QWidget* control) {
            return control->isEnabled() && control->isVisible() && (control->focusPolicy() & Qt::TabFocus);
        });
        ASSERT_NE(first, controls.end());
        (*first)->setFocus();
        // The keys go to the window and not to a control, so they reach whatever really has the
        // focus, as typing does. A page that refuses input then stays unchanged.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_7, Qt::Key_Space})
            QTest::keyClick(Form->windowHandle(), key);
    }

    void FailAt(std::size_t Position) {
        // Position counts driver calls from here on, so the reference log has to start at the same
        // point of the operation as the run that fails.
        Register->ClearFaults();
        Register->ClearCallLog();
        Register->FailAt(static_cast<int>(Position), FaultCode, FaultText);
    }

    void ClearFaultsAndLog() {
        Register->ClearFaults();
        Register->ClearCallLog();
    }

    // Whatever failed, no progress window is left and the tab's sheet shows again.
    void ExpectWindowWhole() const {
        EXPECT_FALSE(AnyProgressWindow());
        EXPECT_TRUE(Form->isVisible());
        EXPECT_TRUE(Form->pagesInfo->currentWidget()->isVisible());
    }

    // Clicks btnExport; when the dialogs are due, Choose answers the selection and the save dialog
    // is given Target.
    void ClickExport(const std::function<void(TfrmWizard_SelectSettings&)>& Choose, bool DialogsDue,
                     std::size_t* CallsBeforeDialogs = nullptr) {
        const TModalWatchdog watchdog;
        // The scripts are declared outside the if so that they live until the click below returns;
        // the click runs the modal dialogs. They stay empty when the failing call comes before the
        // dialogs.
        std::optional<TModalScript> selection;
        std::optional<TModalScript> save;
        if (DialogsDue) {
            selection.emplace(QStringLiteral("frmWizard_SelectSettings"), [&](QWidget* dialog) {
                // Records how many driver calls had been made when the selection dialog opened.
                // SweepExport uses it to tell which failures keep the dialogs from appearing.
                if (CallsBeforeDialogs)
                    *CallsBeforeDialogs = Register->CallLog().size();
                Choose(*qobject_cast<TfrmWizard_SelectSettings*>(dialog));
            });
            save.emplace(QStringLiteral("SaveDialog"), [&](QWidget* dialog) {
                qobject_cast<QFileDialog*>(dialog)->selectFile(Target);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        }
        Form->btnExport->click();
    }

    void ClickImport() {
        const TModalWatchdog watchdog;
        const TModalScript open(QStringLiteral("OpenDialog"), [&](QWidget* dialog) {
            qobject_cast<QFileDialog*>(dialog)->selectFile(Source);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Form->btnImport->click();
    }

    void SweepExport(const char* Operation, const std::function<void(TfrmWizard_SelectSettings&)>& Choose,
                     const TUnexamined& Unexamined,
                     const std::function<std::vector<std::size_t>(const CallLines&)>& Positions);

    std::unique_ptr<TfrmWizardDezurar> Form;
    TCustomWizardForm* Common = nullptr;
    TfrmWizard_PaymentsProp* Payments = nullptr;
    TCustomWizardForm* Clishe = nullptr;
    QTemporaryDir Folder;
    QString Target = Folder.filePath(QStringLiteral("settings.xch"));
    QString Source = Folder.filePath(QStringLiteral("import.xch"));

private:
    TSleepFunction FPreviousSleep;
};

struct TabCase {
    const char* Name;
    int Tab;
};

void PrintTo(const TabCase& Case, std::ostream* Out) {
    *Out << '"' << Case.Name << '"';
}

std::string Operation(const char* Verb, const TabCase& Case) {
    return std::string(Verb) + " \"" + Case.Name + '"';
}

class ReadSweepTest : public FaultSweepTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ReadSweepTest, everyFailingCallShowsItsTextKeepsThePageUnreadAndUntouchableAndTheNextReadSucceeds) {
    const int tab = GetParam().Tab;
    StartOver(tab);
    // On the common tab this value makes the page mark itself modified while reading, so a later
    // failure could leave something to write. The click on OK below must still write nothing.
    HoldExtraReportBits();
    ClearFaultsAndLog();
    ShowWindow();
    const CallLines reference = Register->CallLog();
    ASSERT_FALSE(reference.empty());
    const RegisterSettings factory = Register->Settings();

    for (std::size_t position = 1; position <= reference.size(); ++position) {
        SCOPED_TRACE(Where(Operation("reading", GetParam()), position, reference));
        StartOver(tab);
        HoldExtraReportBits();
        FailAt(position);
        const TExceptionDisplayAnswer answer;

        ShowWindow();
        // Tries to change the page after its read failed. The input must not turn into a write
        // when OK is clicked.
        OperateOnPage(PageOnTab(tab));

        EXPECT_EQ(Shown(answer), ShownFor(true));
        ExpectWindowWhole();
        for (int other = CommonTab; other <= ClisheTab; ++other)
            EXPECT_TRUE(PageOnTab(other)->FNeedRead) << "page on tab " << other;
        ClearFaultsAndLog();

        Form->btnOK->click();

        EXPECT_FALSE(AnySettingWritten(Register->CallLog()));
        EXPECT_EQ(Strays(factory, factory, Register->Settings()), "");
        EXPECT_FALSE(Form->isVisible());

        ClearFaultsAndLog();
        // The log must afterwards equal the reference, so a read that follows a failure starts
        // from the beginning and does not resume in the middle.
        Form->InvalidatePages(true);

        // The answer has collected texts since the start of the round, so the same single text
        // means that the second read showed no error.
        EXPECT_EQ(Shown(answer), ShownFor(true));
        EXPECT_TRUE(CallLogEquals(Register->CallLog(), reference));
        EXPECT_FALSE(PageOnTab(tab)->FNeedRead);
        if (::testing::Test::HasFailure())
            break;
    }
}

// Tab numbers serve as test names because GoogleTest allows only ASCII letters, digits and
// underscores there; the Cyrillic captions go into the failure messages.
INSTANTIATE_TEST_SUITE_P(Tabs, ReadSweepTest,
                         ::testing::Values(TabCase{"Основные", CommonTab}, TabCase{"Оплата", PaymentsTab},
                                           TabCase{"Клише/реклама", ClisheTab}),
                         [](const auto& info) { return std::to_string(info.param.Tab); });

class WriteSweepTest : public FaultSweepTest, public ::testing::WithParamInterface<TabCase> {
protected:
    // Every tab read, then a change on the page of the tab.
    void PrepareWrite() {
        StartOver(CommonTab);
        // Showing the window reads the common page, and each switch reads the page it opens. The
        // last switch returns to the tab under test.
        ShowWindow();
        Form->pagesInfo->setCurrentIndex(PaymentsTab);
        Form->pagesInfo->setCurrentIndex(ClisheTab);
        Form->pagesInfo->setCurrentIndex(GetParam().Tab);
        TCustomWizardForm* page = PageOnTab(GetParam().Tab);
        // Only the payments page gets new content. The other two are just marked as modified,
        // which is enough for Apply to write them.
        if (page == Payments)
            Payments->SGPayments->SetCells(1, 1, QStringLiteral("КРЕДИТ"));
        Form->PageModified(page);
    }
};

TEST_P(WriteSweepTest, everyFailingCallShowsItsTextKeepsWhatIsLeftToDoAndTheNextApplyDoesIt) {
    // The mode calls' results tell nothing; a failed property put still raises.
    const TUnexamined unexamined = {"ResetMode()", "SetMode()"};
    PrepareWrite();
    ClearFaultsAndLog();
    Form->btnApply->click();
    const CallLines reference = Register->CallLog();
    const RegisterSettings written = Register->Settings();
    // Splits the reference: calls before the first ResetMode() write the page, the rest deal with
    // the mode. If ResetMode() has index 20, positions 1 to 20 belong to the page and position 21
    // is ResetMode() itself.
    const std::size_t pageCalls = IndexOf(reference, "ResetMode()");
    ASSERT_LT(pageCalls, reference.size());
    ASSERT_GT(pageCalls, 0u);

    for (std::size_t position = 1; position <= reference.size(); ++position) {
        SCOPED_TRACE(Where(Operation("writing", GetParam()), position, reference));
        const bool raised = !unexamined.contains(reference[position - 1]);
        const bool pageUnfinished = position <= pageCalls;
        PrepareWrite();
        const RegisterSettings before = Register->Settings();
        FailAt(position);
        const TExceptionDisplayAnswer answer;

        Form->btnApply->click();

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        ExpectWindowWhole();
        // The page stays modified only when one of its own calls failed; a failure in the mode
        // calls finds it already written. Apply stays enabled after either kind if the failure was
        // shown, so the rest can be tried again.
        EXPECT_EQ(PageOnTab(GetParam().Tab)->FModified, pageUnfinished);
        EXPECT_EQ(Form->btnApply->isEnabled(), raised);
        // A stopped write may leave a mix, so each setting may be either old or new, but nothing
        // else.
        EXPECT_EQ(Strays(before, written, Register->Settings()), "");
        if (pageUnfinished) {
            // An index equal to the log size means that ResetMode() was never called: the mode is
            // left alone while the page is unfinished.
            EXPECT_EQ(IndexOf(Register->CallLog(), "ResetMode()"), Register->CallLog().size());
        }

        // The next "Применить" finishes what the failure left: the page and the mode calls, or the
        // mode calls alone.
        ClearFaultsAndLog();
        // After a failure that was not raised the button is disabled, and click() on a disabled
        // button does nothing.
        Form->btnApply->click();

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        EXPECT_FALSE(PageOnTab(GetParam().Tab)->FModified);
        EXPECT_FALSE(Form->btnApply->isEnabled());
        EXPECT_EQ(Strays(written, written, Register->Settings()), "");
        const CallLines retry = Register->CallLog();
        if (pageUnfinished) {
            // Only the last four calls, the mode calls, are compared. How much of the page is
            // written again is left open, as long as the settings come out right.
            ASSERT_GE(retry.size(), 4u);
            EXPECT_TRUE(CallLogEquals(CallLines(retry.end() - 4, retry.end()),
                                      CallLines(reference.end() - 4, reference.end())));
        } else if (raised) {
            EXPECT_TRUE(
                CallLogEquals(retry, CallLines(reference.begin() + static_cast<std::ptrdiff_t>(pageCalls),
                                               reference.end())));
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, WriteSweepTest,
                         ::testing::Values(TabCase{"Основные", CommonTab}, TabCase{"Оплата", PaymentsTab},
                                           TabCase{"Клише/реклама", ClisheTab}),
                         [](const auto& info) { return std::to_string(info.param.Tab); });

void FaultSweepTest::SweepExport(const char* Operation,
                                 const std::function<void(TfrmWizard_SelectSettings&)>& Choose,
                                 const TUnexamined& Unexamined,
                                 const std::function<std::vector<std::size_t>(const CallLines&)>& Positions) {
    // Content that no export produces, so an untouched file can be told from a rewritten one.
    const QByteArray previous = "[Values]\r\n999=1\r\n";
    // One window serves all rounds without another StartOver, which shows as well that a failed
    // export does not disturb the next.
    StartOver(CommonTab);
    ShowWindow();
    const std::vector<TPageFlags> flags = Flags();
    ClearFaultsAndLog();
    std::size_t callsBeforeDialogs = 0;
    ClickExport(Choose, true, &callsBeforeDialogs);
    const CallLines reference = Register->CallLog();
    const QByteArray exported = ReadBytes(Target);
    ASSERT_FALSE(exported.isEmpty());
    const RegisterSettings factory = Register->Settings();

    for (const std::size_t position : Positions(reference)) {
        SCOPED_TRACE(Where(Operation, position, reference));
        const bool raised = !Unexamined.contains(reference[position - 1]);
        WriteBytes(Target, previous);
        FailAt(position);
        const TExceptionDisplayAnswer answer;

        // If one call comes before the dialogs, a failure at position 1 keeps them from opening
        // and no answers are set up; from position 2 on both are due.
        ClickExport(Choose, position > callsBeforeDialogs);

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        ExpectWindowWhole();
        EXPECT_EQ(Flags(), flags);
        EXPECT_FALSE(AnySettingWritten(Register->CallLog()));
        EXPECT_EQ(Strays(factory, factory, Register->Settings()), "");
        // A failure the export does not examine still ends in a complete file, equal byte for byte
        // to the reference.
        EXPECT_EQ(ReadBytes(Target), raised ? previous : exported);
        EXPECT_EQ(FolderEntries(Folder.path()), QStringList{QStringLiteral("settings.xch")});

        ClearFaultsAndLog();
        ClickExport(Choose, true);

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        EXPECT_TRUE(CallLogEquals(Register->CallLog(), reference));
        EXPECT_EQ(ReadBytes(Target), exported);
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST_F(FaultSweepTest, eachKindOfFailingCallOfAFullExportShowsItsTextAndLeavesThePreviousFile) {
    const auto everything = [](TfrmWizard_SelectSettings& dialog) { dialog.btnOK->click(); };

    // ClearOutput() only tidies up after the pictures have been read, so its failure neither shows
    // a text nor stops the export.
    SweepExport("full export", everything, {"ClearOutput()"}, EveryKindOfCall);
}

// Every call of the full export failing in turn, through the export's core: the window's road above
// takes each kind of call, this takes all of them.
TEST_F(FaultSweepTest, everyFailingCallOfAFullExportRaisesItsTextAndLeavesThePreviousFile) {
    const QByteArray previous = "[Values]\r\n999=1\r\n";
    StartOver(CommonTab);
    TNoExchangeProgress progress;
    ClearFaultsAndLog();
    ExportToFile(Driver, FullSelection(), Target, progress);
    const CallLines reference = Register->CallLog();
    const QByteArray exported = ReadBytes(Target);

    for (std::size_t position = 1; position <= reference.size(); ++position) {
        SCOPED_TRACE(Where("full export", position, reference));
        const bool raised = reference[position - 1] != "ClearOutput()";
        WriteBytes(Target, previous);
        FailAt(position);
        std::string error;

        try {
            ExportToFile(Driver, FullSelection(), Target, progress);
        } catch (const Exception& e) {
            error = e.Message().toStdString();
        }

        EXPECT_EQ(error, ShownFor(raised));
        EXPECT_EQ(ReadBytes(Target), raised ? previous : exported);
        EXPECT_EQ(FolderEntries(Folder.path()), QStringList{QStringLiteral("settings.xch")});
        if (::testing::Test::HasFailure())
            break;
    }
    // One run without a fault after the whole sweep shows that the failures left nothing behind
    // that changes an export.
    ClearFaultsAndLog();
    ExportToFile(Driver, FullSelection(), Target, progress);
    EXPECT_EQ(ReadBytes(Target), exported);
}

TEST_F(FaultSweepTest, everyFailingCallOfAPaymentsExportShowsItsTextAndLeavesThePreviousFile) {
    const auto paymentsOnly = [](TfrmWizard_SelectSettings& dialog) {
        QTreeWidgetItem* root = dialog.TVSettings->topLevelItem(0);
        // The groups start checked, so toggling every group except the payments one unchecks them
        // and leaves that one selected.
        for (int group = 0; group < root->childCount(); ++group)
            if (root->child(group)->text(0) != QStringLiteral("Оплата"))
                dialog.ToggleNode(root->child(group));
        dialog.btnOK->click();
    };

    // Without pictures there is no ClearOutput(), so the set of unexamined calls is empty and
    // every failure has to be shown. The log is short enough to take every position.
    SweepExport("export of \"Оплата\"", paymentsOnly, {}, EveryPosition);
}

TEST_F(FaultSweepTest, everyFailingCallOfAnImportShowsItsTextAndRereadsOnlyAfterASuccess) {
    WriteBytes(Source, "[Values]\r\n2=1\r\n41=0\r\n"
                       "[Captions]\r\n66=\"KARTA\"\r\n70=\"\"\"SHOP\"\"\"\r\n"
                       "[Pictures]\r\n1=r1\r\n2=r2\r\n3=\r\n");
    const TUnexamined unexamined = {"ClearOutput()"};
    StartOver(ClisheTab);
    ShowWindow();
    Form->PageModified(Clishe);
    const std::vector<TPageFlags> before = Flags();
    ClearFaultsAndLog();
    ClickImport();
    const CallLines reference = Register->CallLog();
    const std::vector<TPageFlags> imported = Flags();
    // ClearOutput() is the last call of the import itself; what follows is the re-read of the
    // current tab. If it has index 30, importCalls is 31 and position 32 is the first call of the
    // re-read.
    const std::size_t importCalls = IndexOf(reference, "ClearOutput()") + 1;
    ASSERT_LT(importCalls, reference.size());

    for (std::size_t position = 1; position <= reference.size(); ++position) {
        SCOPED_TRACE(Where("import", position, reference));
        const bool inRead = position > importCalls;
        const bool raised = inRead || !unexamined.contains(reference[position - 1]);
        // Puts the flags back to the state recorded in before, since the previous round ended with
        // a successful import.
        Form->PageModified(Clishe);
        FailAt(position);
        const TExceptionDisplayAnswer answer;

        ClickImport();

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        ExpectWindowWhole();
        // A failed import re-reads nothing; after a good one only a failed re-read leaves the tab unread.
        std::vector<TPageFlags> expected = raised && !inRead ? before : imported;
        if (inRead)
            expected[ClisheTab].NeedRead = true;
        EXPECT_EQ(Flags(), expected);

        ClearFaultsAndLog();
        ClickImport();

        EXPECT_EQ(Shown(answer), ShownFor(raised));
        EXPECT_TRUE(CallLogEquals(Register->CallLog(), reference));
        EXPECT_EQ(Flags(), imported);
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
