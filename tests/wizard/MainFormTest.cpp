/*
 * Exercises the wizard's main window from the outside: layout, tab order, reading a tab when it is
 * selected, OK, Apply, Cancel and Escape, read-only mode, import and the modal entry point. Tests
 * build the window through the fixture, put a page into one of its frames if they need one, report
 * a change with PageModified and press real buttons or keys. Results are judged by widget state
 * and by the register's call log, which is usually cleared just before the action so that it holds
 * that action's calls alone. Tests that expect a dialog arm its answer before triggering it.
 */
#include "device/DeviceAccessors.h"
#include "platform/Exception.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/SettingsStore.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WizardFixture.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// A page that, like the common page with some registers, reports a change while it is read, and
// then reads and writes one value.
class TSelfModifyingPage final : public TCustomWizardForm {
public:
    explicit TSelfModifyingPage(QWidget* Parent) : TCustomWizardForm(Parent, TAlign::alTop) {}
    void ReadSettings(TRymProgressForm&) override {
        // The change is reported before the device is touched, so a read that then fails has
        // already announced it. BrokenReadTest depends on this order.
        GetMainForm()->PageModified(this);
        ReadDeviceValue(1, GetMainForm()->FDriver, {this});
    }
    // A write names the same value 1 as the read, so BrokenReadTest can look for ValuePurpose=1 in
    // the log to learn whether this page was written.
    void WriteSettings(TRymProgressForm&) override { WriteDeviceValue(1, GetMainForm()->FDriver, 1); }
    int StepCount() const override { return 1; }
};

// A page that counts its reads.
class TCountingPage final : public TCustomWizardForm {
public:
    explicit TCountingPage(QWidget* Parent) : TCustomWizardForm(Parent, TAlign::alTop) {}
    // Counting is the only effect: no device call and no reported change, so the page disturbs
    // neither the call log nor the Apply button.
    void ReadSettings(TRymProgressForm&) override { ++Reads; }
    void WriteSettings(TRymProgressForm&) override {}
    int StepCount() const override { return 1; }
    int Reads = 0;
};

// Holds one window per test. The fixture base supplies the driver, the register with its call log
// and the settings directory.
class MainFormTest : public WizardFixture {
protected:
    // The window as WizardShow builds it, without the modal loop; the cliche tab is the active one.
    void CreateWindow(bool ReadOnly = false) {
        Form = std::make_unique<TfrmWizardDezurar>();
        // The title has to be set before read-only mode is entered, because setting it later would
        // overwrite the read-only suffix that the tests expect.
        Form->setWindowTitle(QStringLiteral("Параметры оборудования"));
        if (ReadOnly)
            Form->EnterReadOnlyMode();
        // Pages reach the device through the main form's FDriver, so it is assigned before a page
        // is created or a tab is selected.
        Form->FDriver = Driver;
        // Tests expect CaptionPurpose=69 as the first call when this page is written, and take
        // CaptionPurpose=78, which is 69 + 10 - 1, as the sign that it was read.
        Clishe = new TfrmWizard_ClisheProp(Form->PCClishe, TAlign::alClient, 69, 10);
        // A new window starts on the common tab, so the cliche tab is selected explicitly.
        Form->pagesInfo->setCurrentWidget(Form->TSCaptions);
    }

    // Needed by tests that send keys or check focus, since focus is only given to widgets of the
    // active window. A failed assertion here leaves only this helper; the calling test goes on,
    // already marked as failed.
    void ShowAndActivate() {
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Searches the whole window by object name and gives null for an unknown one. Apart from the
    // button layout test, callers use the result unchecked, so the names must match exactly.
    QPushButton* Button(const char* Name) const { return Form->findChild<QPushButton*>(QLatin1String(Name)); }

    std::unique_ptr<TfrmWizardDezurar> Form;
    // Not owned here and never deleted by the fixture; use it only after CreateWindow and while
    // Form is alive.
    TfrmWizard_ClisheProp* Clishe = nullptr;
};

// Tells whether the control was disabled itself. Qt's isEnabled() is also false when just a parent
// is disabled, which would hide which widget was switched off.
bool OwnEnabled(const QWidget* Control) {
    return !Control->testAttribute(Qt::WA_ForceDisabled);
}

// The driver calls that follow a successful write of the changed pages, in order. Some tests
// compare them exactly, and one cuts the last four lines off the log, so a change in their number
// must be carried over there.
std::vector<std::string> ModeCalls() {
    return {"ResetMode()", "Mode=4", "SetMode()", "CaptionTable=0"};
}

TEST_F(MainFormTest, windowHasTheDesignedSizeFlagsTabsAndPageControlFirst) {
    CreateWindow();

    EXPECT_EQ(QSize(412, 434), Form->size());
    EXPECT_EQ(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, Form->windowFlags());
    EXPECT_EQ(Form->pagesInfo, Form->Components(0));
    // The page control ends at 393 and the button row lies from 402 to 427, inside the window
    // height of 434.
    EXPECT_EQ(QRect(0, 0, 412, 393), Form->pagesInfo->geometry());
    ASSERT_EQ(3, Form->pagesInfo->count());
    EXPECT_EQ(QStringLiteral("Основные"), Form->pagesInfo->tabText(0));
    EXPECT_EQ(QStringLiteral("Оплата"), Form->pagesInfo->tabText(1));
    EXPECT_EQ(QStringLiteral("Клише/реклама"), Form->pagesInfo->tabText(2));
    EXPECT_EQ(Form->findChild<QWidget*>("TSCommon"), Form->pagesInfo->widget(0));
    EXPECT_EQ(Form->findChild<QWidget*>("TSRasresh"), Form->pagesInfo->widget(1));
    EXPECT_EQ(Form->findChild<QWidget*>("TSCaptions"), Form->pagesInfo->widget(2));
    EXPECT_EQ(Form->TSCommon, Form->findChild<QFrame*>("PCCommon")->parentWidget());
    EXPECT_EQ(Form->TSCaptions, Form->findChild<QFrame*>("PCClishe")->parentWidget());
    EXPECT_EQ(QFrame::NoFrame, Form->PCClishe->frameShape());
}

TEST_F(MainFormTest, designedTabIsTheCommonOne) {
    // Built without CreateWindow, which would select the cliche tab and hide the tab the window
    // starts with.
    Form = std::make_unique<TfrmWizardDezurar>();

    EXPECT_EQ(Form->TSCommon, Form->pagesInfo->currentWidget());
}

// Only what differs between the buttons. Top, width and height are common to the row and stand in
// the test itself.
struct ButtonCase {
    const char* Name;
    const char* Caption;
    int Left;
    bool Enabled;
};

class MainFormButtonTest : public MainFormTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MainFormButtonTest, buttonHasItsCaptionPlaceAndStartState) {
    CreateWindow();
    const QPushButton* button = Button(GetParam().Name);

    ASSERT_NE(nullptr, button);
    // The caption is a narrow literal with Cyrillic text, so it is decoded as UTF-8 before the
    // comparison.
    EXPECT_EQ(QString::fromUtf8(GetParam().Caption), button->text());
    EXPECT_EQ(QRect(GetParam().Left, 402, 68, 25), button->geometry());
    EXPECT_EQ(GetParam().Enabled, button->isEnabled());
}

// Buttons are 68 wide with gaps of 4 inside each group: 4 + 68 + 4 = 76 on the left, 196, 268 and
// 340 on the right. The last one ends at 408, 4 short of the window's 412. Apply starts disabled
// because nothing has been changed yet.
INSTANTIATE_TEST_SUITE_P(Buttons, MainFormButtonTest,
                         ::testing::Values(ButtonCase{"btnExport", "Экспорт", 4, true},
                                           ButtonCase{"btnImport", "Импорт", 76, true},
                                           ButtonCase{"btnOK", "OK", 196, true},
                                           ButtonCase{"btnCancel", "Отмена", 268, true},
                                           ButtonCase{"btnApply", "Применить", 340, false}));

TEST_F(MainFormTest, tabGoesFromExportThroughTheButtonsToThePageControl) {
    CreateWindow();
    ShowAndActivate();
    Button("btnExport")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Button("btnExport")->hasFocus(); }));
    // Tab skips disabled widgets, and Apply is disabled in a fresh window; without this line it
    // would be missing from the order.
    Form->btnApply->setEnabled(true);

    QStringList order;
    for (int step = 0; step < 5; ++step) {
        // The key goes to the native window rather than to a chosen widget, so Qt itself finds the
        // focused widget and moves the focus.
        QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // In the page control the focus lands on its inner tab bar, so that widget is recorded
        // under the page control's name.
        order.append(focus == Form->pagesInfo->tabBar() ? QStringLiteral("pagesInfo") : focus->objectName());
    }

    EXPECT_EQ(QStringList({"btnImport", "btnOK", "btnCancel", "btnApply", "pagesInfo"}), order);
}

TEST_F(MainFormTest, readOnlyModeLeavesOnlyCancelAndTheTabsUsable) {
    CreateWindow(true);

    EXPECT_EQ(QStringLiteral("Параметры оборудования !!! ТОЛЬКО ПРОСМОТР !!!"), Form->windowTitle());
    // The widgets' own flags are checked, so a disabled parent cannot be mistaken for a disabled
    // button.
    EXPECT_TRUE(OwnEnabled(Form->btnCancel));
    for (const QWidget* control : {Form->btnOK, Form->btnApply, Form->btnExport, Form->btnImport})
        EXPECT_FALSE(OwnEnabled(control)) << control->objectName().toStdString();
    EXPECT_TRUE(Form->pagesInfo->isEnabled());
    EXPECT_TRUE(Form->pagesInfo->tabBar()->isEnabled());
    // The sheets take no input instead of being disabled, which in Qt would grey their pages.
    for (const QWidget* sheet : {Form->TSCommon, Form->TSRasresh, Form->TSCaptions})
        EXPECT_TRUE(OwnEnabled(sheet)) << sheet->objectName().toStdString();
    EXPECT_TRUE(OwnEnabled(Form->PCCommon));
    EXPECT_TRUE(OwnEnabled(Form->PCClishe));
    // Here isEnabled() is the stronger check: it holds only if neither the grid nor a parent
    // between it and the window is disabled.
    EXPECT_TRUE(Clishe->SGClishe->isEnabled());
}

TEST_F(MainFormTest, readOnlyWindowStillReadsEachTabWhenTheUserSelectsIt) {
    StoreActivePage(QStringLiteral("0"));
    CreateWindow(true);
    // Starting on tab 0 makes the later click on tab 2 a real change of tab.
    Form->pagesInfo->setCurrentIndex(0);
    ShowAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Drops the calls made while opening, so the captions found below can only have been read
    // because of the click.
    Register->ClearCallLog();

    QTabBar* tabs = Form->pagesInfo->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());

    EXPECT_EQ(Form->TSCaptions, Form->pagesInfo->currentWidget());
    EXPECT_TRUE(CallLogContainsInOrder(Register->CallLog(), {"CaptionPurpose=78"}));
    // Shows that the text reached the grid, not merely that the device was asked for it.
    EXPECT_EQ(QStringLiteral("ООО \"РОМАШКА\""), Clishe->SGClishe->Cells(1, 1));
}

// ApplyEnabled is the expected result: a change reported during a read counts in a writable window
// and is ignored in a read-only one.
struct SelfModifyingCase {
    bool ReadOnly;
    bool ApplyEnabled;
};

class SelfModifyingPageTest : public MainFormTest, public ::testing::WithParamInterface<SelfModifyingCase> {};

TEST_P(SelfModifyingPageTest, pageReportingAChangeWhileReadEnablesApplyOnlyInAWritableWindow) {
    CreateWindow(GetParam().ReadOnly);
    Form->pagesInfo->setCurrentWidget(Form->TSCommon);
    new TSelfModifyingPage(Form->PCCommon);

    // The page was added after its tab was selected in a hidden window, so it is showing the
    // window that reads it and thereby triggers its change report.
    Form->show();

    EXPECT_EQ(GetParam().ApplyEnabled, Form->btnApply->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, SelfModifyingPageTest,
                         ::testing::Values(SelfModifyingCase{false, true}, SelfModifyingCase{true, false}));

// The parameter says whether another page had already been changed before the failing read.
class BrokenReadTest : public MainFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BrokenReadTest, changeReportedByAReadThatBreaksOffIsWithdrawnAndOkWritesOnlyWhatWasChangedBefore) {
    const bool changedBefore = GetParam();
    CreateWindow();
    auto* page = new TSelfModifyingPage(Form->PCCommon);
    // The cliche tab is active at this point, so the page on the common tab stays unread until the
    // switch below.
    ShowAndActivate();
    if (changedBefore)
        Form->PageModified(Clishe);
    // Armed after the window is up and before the tab switch, so the failure meets the read of the
    // newly selected page.
    Register->FailMember("GetValue", 1, -1, QStringLiteral("Нет связи с ККМ"));
    const TModalWatchdog watchdog;
    const TExceptionDisplayAnswer answer;
    Form->pagesInfo->setCurrentWidget(Form->TSCommon);
    EXPECT_EQ(QStringList{QStringLiteral("Нет связи с ККМ")}, answer.Texts());
    // Apply must return to its state before the read: still enabled if the cliche page had been
    // changed, disabled if the broken read was the only source of a change.
    EXPECT_EQ(changedBefore, Form->btnApply->isEnabled());
    EXPECT_FALSE(page->FModified);
    Register->ClearCallLog();

    Button("btnOK")->click();

    EXPECT_FALSE(Form->isVisible());
    const CallLines log = Register->CallLog();
    // The page whose read broke off holds no values from the device, so OK must not write it.
    EXPECT_FALSE(CallLogContainsInOrder(log, {"ValuePurpose=1"}));
    // With an earlier change the cliche lines and then the mode calls are sent; without one
    // neither appears.
    EXPECT_EQ(changedBefore, CallLogContainsInOrder(log, {"CaptionPurpose=69", "SetCaption()"}));
    EXPECT_EQ(changedBefore, CallLogContainsInOrder(log, ModeCalls()));
}

INSTANTIATE_TEST_SUITE_P(EarlierChange, BrokenReadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ChangedBefore" : "NothingChanged");
                         });

TEST_F(MainFormTest, applyAfterAFailedModeCallSendsTheModeCallsAgainAndThenDisablesItself) {
    CreateWindow();
    ShowAndActivate();
    Form->PageModified(Clishe);
    // CaptionTable comes last among the mode calls, so by then the page itself has been written
    // and only the closing sequence is broken.
    Register->FailMember("CaptionTable", 1, -1, QStringLiteral("Нет связи с ККМ"));
    const TModalWatchdog watchdog;
    const TExceptionDisplayAnswer answer;
    Button("btnApply")->click();
    EXPECT_EQ(QStringList{QStringLiteral("Нет связи с ККМ")}, answer.Texts());
    ASSERT_TRUE(Form->btnApply->isEnabled());
    Register->ClearCallLog();

    Button("btnOK")->click();

    // Exact equality matters: the page was already written by Apply, so its captions must not be
    // sent again, yet the whole mode sequence is repeated from its first call.
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), ModeCalls()));
    EXPECT_FALSE(Form->btnApply->isEnabled());
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(MainFormTest, okWithNothingChangedClosesAtOnceWithoutAnyDriverCall) {
    CreateWindow();
    Form->show();
    Register->ClearCallLog();

    Button("btnOK")->click();

    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QDialog::Accepted, Form->result());
    // The comparison is exact, so even a single read or mode call would fail the test.
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

TEST_F(MainFormTest, okAfterAChangeWritesThePageSendsTheModeCallsAndCloses) {
    CreateWindow();
    Form->show();
    Form->PageModified(Clishe);
    Register->ClearCallLog();

    Button("btnOK")->click();

    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Clishe->FModified);
    const CallLines log = Register->CallLog();
    // Guards the iterator arithmetic below: end() - 4 is invalid on a log with fewer than four
    // lines.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ("CaptionPurpose=69", log.front());
    EXPECT_TRUE(CallLogEquals(CallLines(log.end() - 4, log.end()), ModeCalls()));
}

TEST_F(MainFormTest, okAfterAFailedWriteShowsTheDriversTextAndKeepsTheWindowAndApply) {
    CreateWindow();
    ShowAndActivate();
    Form->PageModified(Clishe);
    // Breaks the page's write partway, before the mode calls are due.
    Register->FailMember("SetCaption", 3, -1, QStringLiteral("Нет связи с ККМ"));
    TExceptionDisplayAnswer answer;

    Button("btnOK")->click();

    EXPECT_EQ(QStringList{QStringLiteral("Нет связи с ККМ")}, answer.Texts());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->btnApply->isEnabled());
    // The page stays marked as changed, so another press of OK or Apply can write it again.
    EXPECT_TRUE(Clishe->FModified);
    // The log is not cleared in this test, so the check covers the opening read as well as the
    // failed write.
    EXPECT_FALSE(CallLogContainsInOrder(Register->CallLog(), {"ResetMode()"}));
}

TEST_F(MainFormTest, applyWritesDisablesItselfAndKeepsTheWindowOpen) {
    CreateWindow();
    Form->show();
    Form->PageModified(Clishe);
    // Makes sure Apply was enabled first; otherwise its disabled state after the click would prove
    // nothing.
    ASSERT_TRUE(Form->btnApply->isEnabled());
    Register->ClearCallLog();

    Button("btnApply")->click();

    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(Form->btnApply->isEnabled());
    EXPECT_TRUE(CallLogContainsInOrder(Register->CallLog(), {"SetMode()"}));
}

TEST_F(MainFormTest, escapeClosesLikeCancelWithoutWriting) {
    CreateWindow();
    ShowAndActivate();
    Form->PageModified(Clishe);
    Register->ClearCallLog();

    QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);

    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QDialog::Rejected, Form->result());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

// Situations in which Escape might be taken by something other than the window: an open line
// editor, or read-only mode.
struct EscapeCase {
    const char* Name;
    bool ReadOnly;
    bool EditingAClicheLine;
};

// googletest finds this by argument-dependent lookup and shows the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const EscapeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class MainFormEscapeTest : public MainFormTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(MainFormEscapeTest, escapeClosesLikeCancelWithoutWritingWhereverTheFocusIs) {
    CreateWindow(GetParam().ReadOnly);
    ShowAndActivate();
    if (GetParam().EditingAClicheLine) {
        Clishe->SGClishe->setFocus();
        // Focusing the grid opens its line editor, possibly a little later. Escape must not be
        // sent before that, or the case would repeat the plain one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Clishe->SGClishe->EditorMode(); }));
    }
    // A change is pending in every case, so an empty log shows that it was dropped and not that
    // there was nothing to write.
    Form->PageModified(Clishe);
    Register->ClearCallLog();

    QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);

    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QDialog::Rejected, Form->result());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

INSTANTIATE_TEST_SUITE_P(Focus, MainFormEscapeTest,
                         ::testing::Values(EscapeCase{"EditingAClicheLine", false, true},
                                           EscapeCase{"ReadOnly", true, false}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(MainFormTest, enterPressesTheFocusedButtonOnlyAndNoButtonIsTheDefault) {
    CreateWindow();
    ShowAndActivate();
    // The pending change makes a wrongly pressed button visible: Apply would disable itself and OK
    // would close the window.
    Form->PageModified(Clishe);
    Form->pagesInfo->tabBar()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->pagesInfo->tabBar()->hasFocus(); }));

    QTest::keyClick(Form->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(Form->btnApply->isEnabled());
    EXPECT_TRUE(Form->isVisible());

    Form->btnApply->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->btnApply->hasFocus(); }));
    // With the focus on Apply the same key does press it: it disables itself while the window
    // stays open.
    QTest::keyClick(Form->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(Form->btnApply->isEnabled());
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainFormTest, cancelClosesWithoutWriting) {
    CreateWindow();
    Form->show();
    Form->PageModified(Clishe);
    Register->ClearCallLog();

    Button("btnCancel")->click();

    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QDialog::Rejected, Form->result());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

TEST_F(MainFormTest, cancelledExportChangesNothingInTheWindow) {
    CreateWindow();
    ShowAndActivate();
    Form->PageModified(Clishe);
    TModalWatchdog watchdog;
    // The click on Export does not return until the modal dialog closes, so the script that
    // cancels it has to be in place beforehand.
    const TModalScript answer(QStringLiteral("frmWizard_SelectSettings"), [](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });

    Button("btnExport")->click();

    EXPECT_TRUE(answer.Ran());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->btnApply->isEnabled());
    EXPECT_TRUE(Clishe->FModified);
    // A page flagged for reading would lose its edits at the next read, so cancelling must leave
    // the flag clear.
    EXPECT_FALSE(Clishe->FNeedRead);
}

// The parameter says whether Apply is enabled, through a pending change, when the import starts.
class MainFormImportTest : public MainFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainFormImportTest, importRereadsTheVisibleTabAtOnceTheOthersOnSelectionDropsEditsAndKeepsApply) {
    const bool applyEnabled = GetParam();
    CreateWindow();
    auto* common = new TCountingPage(Form->PCCommon);
    ShowAndActivate();
    // Visiting the common tab once and returning leaves its page read but hidden, which is the
    // state the deferred reread needs.
    Form->pagesInfo->setCurrentWidget(Form->TSCommon);
    Form->pagesInfo->setCurrentWidget(Form->TSCaptions);
    ASSERT_EQ(1, common->Reads);
    if (applyEnabled)
        Form->PageModified(Clishe);
    Register->ClearCallLog();
    // Value purpose 8 is on no page.
    const QString source = FSettingsDir.filePath(QStringLiteral("settings.xch"));
    WriteBytes(source, "[Values]\r\n8=0\r\n");
    TModalWatchdog watchdog;
    const TModalScript answer(QStringLiteral("OpenDialog"), [&](QWidget* dialog) {
        qobject_cast<QFileDialog*>(dialog)->selectFile(source);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });

    Button("btnImport")->click();

    EXPECT_TRUE(answer.Ran());
    // The edit is dropped although Apply keeps its state, so an enabled Apply does not imply a
    // modified page after an import.
    EXPECT_FALSE(Clishe->FModified);
    EXPECT_FALSE(Clishe->FNeedRead);
    EXPECT_TRUE(CallLogContainsInOrder(Register->CallLog(), {"CaptionPurpose=78"}));
    EXPECT_EQ(applyEnabled, Form->btnApply->isEnabled());
    // The hidden page is only flagged by the import; its count goes from 1 to 2 when its tab is
    // selected below.
    EXPECT_EQ(1, common->Reads);
    EXPECT_TRUE(common->FNeedRead);
    Form->pagesInfo->setCurrentWidget(Form->TSCommon);
    EXPECT_EQ(2, common->Reads);
    EXPECT_EQ(applyEnabled, Form->btnApply->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ApplyState, MainFormImportTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ApplyEnabled" : "ApplyDisabled");
                         });

TEST_F(MainFormTest, wizardShowOpensTheRememberedTabReadsItAndRemembersTheTabLeft) {
    StoreActivePage(QStringLiteral("2"));
    // The first read spans several polls of the script, which must wait until the window is up.
    Register->SetLatency(std::chrono::milliseconds(1));
    QString title;
    QString clisheParent;
    CallLines logWhenShown;
    TModalWatchdog watchdog;
    const TModalScript script(QStringLiteral("frmWizardDezurar"), [&](QWidget* window) {
        auto* form = qobject_cast<TfrmWizardDezurar*>(window);
        title = form->windowTitle();
        clisheParent = form->findChild<TfrmWizard_ClisheProp*>()->parentWidget()->objectName();
        // Taken while the window is open, so it shows what was read for display and nothing that
        // closing might add.
        logWhenShown = Register->CallLog();
        form->pagesInfo->setCurrentIndex(1);
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });

    const QFont font = QApplication::font();
    // Runs the modal loop and returns only after the script has pressed Cancel.
    WizardShowImpl(false, &font, Driver);

    EXPECT_EQ(QStringLiteral("Параметры оборудования"), title);
    EXPECT_EQ(QStringLiteral("PCClishe"), clisheParent);
    EXPECT_TRUE(
        CallLogContainsInOrder(logWhenShown, {"CaptionPurpose=69", "GetCaption()", "CaptionPurpose=78"}));
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    // Opened on tab 2 and left on tab 1, so 1 is stored, even though the window was cancelled.
    EXPECT_EQ(1, ReadStoredActivePage(FSettingsDir.path()).toInt());
}

TEST_F(MainFormTest, wizardShowGivesTheWindowTheHostsFontAndAppliesReadOnly) {
    QFont hostFont(QStringLiteral("DejaVu Sans"));
    hostFont.setPointSize(12);
    QFont windowFont;
    QString title;
    QString boxTitle;
    TModalWatchdog watchdog;
    const TModalScript script(QStringLiteral("frmWizardDezurar"), [&](QWidget* form) {
        // Taken from a button rather than the window, to show that the font reaches the controls.
        windowFont = form->findChild<QPushButton*>(QStringLiteral("btnOK"))->font();
        title = form->windowTitle();
        boxTitle = QApplication::applicationDisplayName();
        form->close();
    });

    WizardShowImpl(true, &hostFont, Driver);

    EXPECT_EQ(hostFont.family(), windowFont.family());
    EXPECT_EQ(12, windowFont.pointSize());
    EXPECT_EQ(QStringLiteral("Параметры оборудования !!! ТОЛЬКО ПРОСМОТР !!!"), title);
    EXPECT_EQ(QStringLiteral("VirdaWizard tests"), boxTitle) << "message boxes keep the application's title";
}

TEST_F(MainFormTest, wizardShowWithoutAFontRaisesAndLeavesNoWindow) {
    // Counted beforehand, since other top-level widgets may exist; only a difference would point
    // to a window left behind.
    const qsizetype before = QApplication::topLevelWidgets().size();
    Register->ClearCallLog();

    EXPECT_THROW(WizardShowImpl(false, nullptr, Driver), Exception);

    EXPECT_EQ(before, QApplication::topLevelWidgets().size());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

} // namespace
