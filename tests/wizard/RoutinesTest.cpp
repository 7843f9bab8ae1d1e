/*
 * Drives a wizard main window with recording test pages against a simulated register and checks
 * when pages are read, written and marked. Showing the window or selecting a tab reads that tab's
 * pages that still need it; WritePages writes the modified pages of all tabs and then sends the
 * mode calls. The tests follow this through the FNeedRead and FModified flags, the pages' own
 * counters, the register's call log and a spy on progress windows. CreateWindow has to run first,
 * and the log is cleared just before the action under test so that earlier reads do not show up in
 * it.
 */
#include "components/RymProgressForm.h"
#include "device/DeviceAccessors.h"
#include "platform/Exception.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"
#include "wizard/Wizard_Routines.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Counts the progress windows shown in the whole application.
class TProgressWindowSpy final : public QObject {
public:
    // The filter sits on the application object, so it sees events of windows the tests hold no
    // pointer to. Create the spy just before the action to be counted.
    TProgressWindowSpy() { qApp->installEventFilter(this); }
    ~TProgressWindowSpy() override { qApp->removeEventFilter(this); }
    int Shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TRymProgressForm*>(watched))
            ++Shown;
        // Returning false lets the event go on to its receiver; the spy only watches.
        return false;
    }
};

bool AnyProgressWindowVisible() {
    // Progress windows that exist but are hidden do not count, so this tells whether one was left
    // on screen after a read or write, also after a failed one.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TRymProgressForm*>(widget) && widget->isVisible())
            return true;
    return false;
}

// A page of one value setting per step, at consecutive value purposes.
class TTestPage final : public TCustomWizardForm {
public:
    TTestPage(QWidget* Parent, TAlign Align, int FirstPurpose, int Steps)
        : TCustomWizardForm(Parent, Align), FFirstPurpose(FirstPurpose), FSteps(Steps) {}

    void ReadSettings(TRymProgressForm& Progress) override {
        // The label text and the sheet's visibility are taken before the first device call, so
        // they are recorded even when the read then fails.
        StatusWhileWorking = Progress.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
        SheetVisibleWhileReading = parentWidget()->isVisible();
        // As the common page does when a value read must be written back corrected.
        if (ReportsChangeWhileReading)
            GetMainForm()->PageModified(this);
        for (int step = 0; step < FSteps; ++step) {
            ReadDeviceValue(FFirstPurpose + step, GetMainForm()->FDriver, {this});
            Progress.StepBy(1);
        }
        // Reached only when no step threw, so a read that breaks off is not counted. The same
        // holds for Writes below.
        ++Reads;
    }
    void WriteSettings(TRymProgressForm& Progress) override {
        StatusWhileWorking = Progress.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
        for (int step = 0; step < FSteps; ++step) {
            WriteDeviceValue(FFirstPurpose + step, GetMainForm()->FDriver, 1);
            Progress.StepBy(1);
        }
        ++Writes;
    }
    // Matches the number of StepBy(1) calls made by a complete read or write.
    int StepCount() const override { return FSteps; }

    int Reads = 0;
    int Writes = 0;
    bool ReportsChangeWhileReading = false;
    QString StatusWhileWorking;
    // Starts as true so that a check for false can pass only after a read has really recorded a
    // hidden sheet.
    bool SheetVisibleWhileReading = true;

private:
    int FFirstPurpose;
    int FSteps;
};

// A main window of three tabs; the designed active tab is the second one.
class TTestMainForm final : public TCustomWizardMainForm {
public:
    TTestMainForm() : Tabs(Own(new QTabWidget(this))) {
        Tabs->setObjectName(QStringLiteral("pagesInfo"));
        Tabs->setGeometry(0, 0, 300, 300);
        for (int index = 0; index < 3; ++index)
            Sheets.push_back(Own(new QWidget(Tabs)));
        for (QWidget* sheet : Sheets)
            Tabs->addTab(sheet, QStringLiteral("tab"));
        // The designed tab has to be set before AfterConstruction, or it would override a
        // remembered tab; closingTheWindowRemembersTheActiveTab finds the remembered one selected
        // before the window is shown.
        Tabs->setCurrentIndex(1);
        AfterConstruction();
    }
    QTabWidget* Tabs;
    std::vector<QWidget*> Sheets;
};

class RoutinesTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // Covers the purposes used by the pages of CreateWindow: 10 and 11, 20, 30 to 32, and 40.
        for (int purpose = 10; purpose < 50; ++purpose)
            Register->SetValueSupport(purpose, 0);
    }

    // Pages: two on the first tab, one each on the second and third.
    void CreateWindow() {
        // Replacing Form destroys the previous window together with its sheets and pages, so First
        // to Fourth are valid only until the next CreateWindow or Form.reset(). The driver is set
        // before any show, because showing reads from it. The creation order of the pages is the
        // order in which they are read and written.
        Form = std::make_unique<TTestMainForm>();
        Form->FDriver = Driver;
        First = new TTestPage(Form->Sheets[0], TAlign::alTop, 10, 2);
        Second = new TTestPage(Form->Sheets[0], TAlign::alClient, 20, 1);
        Third = new TTestPage(Form->Sheets[1], TAlign::alClient, 30, 3);
        Fourth = new TTestPage(Form->Sheets[2], TAlign::alClient, 40, 1);
    }

    std::unique_ptr<TTestMainForm> Form;
    TTestPage* First = nullptr;
    TTestPage* Second = nullptr;
    TTestPage* Third = nullptr;
    TTestPage* Fourth = nullptr;
};

// The calls that WritePages sends after the last page, in this order. They belong to the write as
// a whole and not to a single page.
std::vector<std::string> ModeCalls() {
    return {"ResetMode()", "Mode=4", "SetMode()", "CaptionTable=0"};
}

TEST_F(RoutinesTest, pagesJoinTheMainWindowAfterItsPageControlInCreationOrder) {
    CreateWindow();

    EXPECT_EQ(Form->Tabs, Form->Components(0));
    EXPECT_EQ(Form->Tabs, Form->PageControl());
    EXPECT_EQ((std::vector<TCustomWizardForm*>{First, Second, Third, Fourth}), Form->Pages());
    EXPECT_EQ(Form.get(), Fourth->GetMainForm());
}

TEST_F(RoutinesTest, pageOwnedByAnotherKindOfWindowRaisesOnGetMainForm) {
    QWidget window;
    // The page's parent is a plain QWidget, so there is no wizard main window for GetMainForm to
    // return.
    auto* page = new TTestPage(&window, TAlign::alClient, 10, 1);

    EXPECT_THROW(page->GetMainForm(), Exception);
}

TEST_F(RoutinesTest, topAlignedPagesStackAndTheClientPageFillsTheRest) {
    // Selects the first tab, since that is the one holding two pages.
    StoreActivePage(QStringLiteral("0"));
    CreateWindow();
    First->resize(10, 50);
    Form->show();
    QCoreApplication::processEvents();

    // The top page keeps its height of 50 but is stretched from width 10 to the sheet's width; the
    // client page starts at y = 50 and takes the remaining height.
    EXPECT_EQ(QRect(0, 0, Form->Sheets[0]->width(), 50), First->geometry());
    EXPECT_EQ(QRect(0, 50, Form->Sheets[0]->width(), Form->Sheets[0]->height() - 50), Second->geometry());
}

TEST_F(RoutinesTest, pageFlagsFollowTheLifeOfAPage) {
    CreateWindow();
    EXPECT_TRUE(Third->FNeedRead);
    EXPECT_FALSE(Third->FModified);

    Form->show();
    EXPECT_FALSE(Third->FNeedRead);
    EXPECT_TRUE(First->FNeedRead);

    // One page has been read and the other has not. Marking a page as modified leaves its
    // FNeedRead alone in both cases.
    Form->PageModified(Third);
    Form->PageModified(First);
    EXPECT_TRUE(Third->FModified);
    EXPECT_FALSE(Third->FNeedRead);
    EXPECT_TRUE(First->FNeedRead);

    Form->WritePages();
    EXPECT_FALSE(Third->FModified);
    EXPECT_FALSE(First->FModified);
    EXPECT_FALSE(Third->FNeedRead);
    // Writing an unread page clears its modified mark but does not count as reading it, so it is
    // still read when its tab is first selected.
    EXPECT_TRUE(First->FNeedRead);
    EXPECT_EQ(1, Third->Reads);

    Form->PageModified(Fourth);
    // With false the pages are only marked: pending changes are dropped and Third still has its
    // single read from the show.
    Form->InvalidatePages(false);
    for (TTestPage* page : {First, Second, Third, Fourth}) {
        EXPECT_TRUE(page->FNeedRead);
        EXPECT_FALSE(page->FModified);
    }
    EXPECT_EQ(1, Third->Reads);
}

TEST_F(RoutinesTest, showingReadsOnlyTheVisibleTabUnderAProgressWindowWithItsSheetHidden) {
    CreateWindow();
    TProgressWindowSpy spy;
    Register->ClearCallLog();

    // The second tab is active and holds only Third, whose three steps give three groups of
    // ValuePurpose, GetValue and Value in the log.
    Form->show();

    EXPECT_EQ(1, spy.Shown);
    EXPECT_EQ(1, Third->Reads);
    EXPECT_EQ(QStringLiteral("Чтение настроек"), Third->StatusWhileWorking);
    // The sheet is hidden while its page is being read and is visible again once show() returns,
    // as the next check confirms.
    EXPECT_FALSE(Third->SheetVisibleWhileReading);
    EXPECT_TRUE(Form->Sheets[1]->isVisible());
    EXPECT_FALSE(AnyProgressWindowVisible());
    EXPECT_EQ(0, First->Reads + Second->Reads + Fourth->Reads);
    EXPECT_TRUE(CallLogEquals(Register->CallLog(),
                              {"ValuePurpose=30", "GetValue()", "Value", "ValuePurpose=31", "GetValue()",
                               "Value", "ValuePurpose=32", "GetValue()", "Value"}));
}

TEST_F(RoutinesTest, selectingATabReadsItsPagesInCreationOrderOnceOnly) {
    CreateWindow();
    Form->show();
    TProgressWindowSpy spy;
    Register->ClearCallLog();

    // The first switch reads First and Second under one progress window. The two later switches
    // meet pages already read, so they add neither calls nor windows.
    Form->Tabs->setCurrentIndex(0);
    Form->Tabs->setCurrentIndex(1);
    Form->Tabs->setCurrentIndex(0);

    EXPECT_EQ(1, spy.Shown);
    EXPECT_EQ(1, First->Reads);
    EXPECT_EQ(1, Second->Reads);
    EXPECT_EQ(1, Third->Reads);
    EXPECT_TRUE(CallLogEquals(Register->CallLog(),
                              {"ValuePurpose=10", "GetValue()", "Value", "ValuePurpose=11", "GetValue()",
                               "Value", "ValuePurpose=20", "GetValue()", "Value"}));
}

TEST_F(RoutinesTest, storedIndexTwoReadsOnlyTheThirdTab) {
    StoreActivePage(QStringLiteral("2"));
    CreateWindow();

    Form->show();

    EXPECT_EQ(2, Form->Tabs->currentIndex());
    EXPECT_EQ(1, Fourth->Reads);
    EXPECT_EQ(0, First->Reads + Second->Reads + Third->Reads);
}

TEST_F(RoutinesTest, closingTheWindowRemembersTheActiveTab) {
    CreateWindow();
    Form->show();
    Form->Tabs->setCurrentIndex(2);

    // Destroying the window stores the active tab; the next window picks it up from the settings.
    Form.reset();

    CreateWindow();
    EXPECT_EQ(2, Form->Tabs->currentIndex());
}

TEST_F(RoutinesTest, writingWithNothingModifiedMakesNoDriverCallAndShowsNoProgress) {
    CreateWindow();
    Form->show();
    TProgressWindowSpy spy;
    Register->ClearCallLog();

    Form->WritePages();

    EXPECT_EQ(0, spy.Shown);
    // Not even the mode calls are sent when no page is modified.
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
}

TEST_F(RoutinesTest, writingWritesModifiedPagesOfEveryTabInCreationOrderThenTheModeCalls) {
    CreateWindow();
    Form->show();
    // Marked in reverse on purpose: Second (20) still has to be written before Fourth (40).
    // Neither page has been read yet, which does not stop them from being written.
    Form->PageModified(Fourth);
    Form->PageModified(Second);
    TProgressWindowSpy spy;
    Register->ClearCallLog();

    Form->WritePages();

    EXPECT_EQ(1, spy.Shown);
    EXPECT_EQ(QStringLiteral("Запись настроек"), Fourth->StatusWhileWorking);
    std::vector<std::string> expected{"ValuePurpose=20", "Value=1", "SetValue()",
                                      "ValuePurpose=40", "Value=1", "SetValue()"};
    for (const std::string& call : ModeCalls())
        expected.push_back(call);
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), expected));
    EXPECT_EQ(0, First->Writes + Third->Writes);
    EXPECT_FALSE(AnyProgressWindowVisible());
}

TEST_F(RoutinesTest, failureOnTheSecondOfThreeModifiedPagesKeepsItAndTheRestMarkedAndSendsNoModeCalls) {
    CreateWindow();
    Form->show();
    for (TTestPage* page : {Second, Third, Fourth})
        Form->PageModified(page);
    Register->ClearCallLog();
    // The second SetValue is the first step of Third, because Second takes one step. Second is
    // therefore complete, Third breaks off and Fourth is never started.
    Register->FailMember("SetValue", 2, -1, QStringLiteral("Нет связи"));

    try {
        Form->WritePages();
        ADD_FAILURE() << "the write did not fail";
    } catch (const Exception& error) {
        EXPECT_EQ(QStringLiteral("Нет связи"), error.Message());
    }

    // The mark is cleared page by page as each write completes, so a later WritePages can resume
    // with the pages that are left.
    EXPECT_FALSE(Second->FModified);
    EXPECT_TRUE(Third->FModified);
    EXPECT_TRUE(Fourth->FModified);
    EXPECT_FALSE(AnyProgressWindowVisible());
    for (const std::string& call : ModeCalls())
        EXPECT_FALSE(CallLogContainsInOrder(Register->CallLog(), {call})) << call;
}

TEST_F(RoutinesTest, failedReadFreesTheProgressShowsTheSheetAndKeepsUnreadPagesMarked) {
    StoreActivePage(QStringLiteral("0"));
    CreateWindow();
    // First makes two GetValue calls, so the third one belongs to Second: one page of the tab is
    // read and the other is interrupted.
    Register->FailMember("GetValue", 3, -1, QStringLiteral("Нет связи"));
    // Has to exist before show(), because the failure is displayed while show() runs and does not
    // leave it as an exception.
    TExceptionDisplayAnswer answer;

    Form->show();

    EXPECT_EQ(QStringList{QStringLiteral("Нет связи")}, answer.Texts());
    EXPECT_FALSE(First->FNeedRead);
    EXPECT_TRUE(Second->FNeedRead);
    EXPECT_FALSE(AnyProgressWindowVisible());
    EXPECT_TRUE(Form->Sheets[0]->isVisible());
}

TEST_F(RoutinesTest, pageInterruptedByAFailureIsReadAgainOnTheNextSelection) {
    CreateWindow();
    Form->show();
    Register->FailMember("GetValue", 1, -1, QStringLiteral("Нет связи"));
    {
        TExceptionDisplayAnswer answer;
        Form->Tabs->setCurrentIndex(2);
        EXPECT_EQ(QStringList{QStringLiteral("Нет связи")}, answer.Texts());
    }
    EXPECT_TRUE(Fourth->FNeedRead);

    // Reading is triggered by a change of tab, so the test leaves the tab and comes back. The
    // failure was for one call, and the second attempt succeeds.
    Form->Tabs->setCurrentIndex(1);
    Form->Tabs->setCurrentIndex(2);

    EXPECT_FALSE(Fourth->FNeedRead);
    EXPECT_EQ(1, Fourth->Reads);
}

// A page that was interrupted while reading differs from one never read: it can be marked
// modified, yet WritePages passes it over until a reread succeeds.
TEST_F(RoutinesTest, pageWhoseReadBreaksOffTakesNoInputIsNeverWrittenUntilARereadSucceeds) {
    CreateWindow();
    auto* edit = new QLineEdit(QStringLiteral("design"), Fourth);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Register->FailMember("GetValue", 1, -1, QStringLiteral("Нет связи"));
    {
        TExceptionDisplayAnswer answer;
        Form->Tabs->setCurrentIndex(2);
    }
    // A widget gets keyboard focus only in an active window. The focus check matters, since
    // otherwise the key might miss the edit and the text would stay unchanged for the wrong
    // reason.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));

    // The key goes to the window rather than straight to the edit, so it takes the path of real
    // input.
    QTest::keyClick(Form->windowHandle(), Qt::Key_X);
    Form->PageModified(Fourth);
    Register->ClearCallLog();
    Form->WritePages();

    EXPECT_EQ(QStringLiteral("design"), edit->text());
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {}));
    // The mark survives the skipped write. No further PageModified call follows in this test, and
    // the page is still written after the reread.
    EXPECT_TRUE(Fourth->FModified);

    Form->Tabs->setCurrentIndex(1);
    Form->Tabs->setCurrentIndex(2);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(Form->windowHandle(), Qt::Key_X);
    Register->ClearCallLog();
    Form->WritePages();

    // The reread page accepts input again: setFocus selects nothing and the cursor stands at the
    // end, so x is appended.
    EXPECT_EQ(QStringLiteral("designx"), edit->text());
    EXPECT_TRUE(
        CallLogContainsInOrder(Register->CallLog(), {"ValuePurpose=40", "SetValue()", "CaptionTable=0"}));
}

TEST_F(RoutinesTest, changeReportedDuringAReadThatBreaksOffDoesNotCountOneOfAWholeReadDoes) {
    CreateWindow();
    // The page reports its change before its first device call, so the report has already been
    // made when GetValue fails. It must not leave a mark, because the page holds no complete set
    // of values.
    Fourth->ReportsChangeWhileReading = true;
    Form->show();
    Register->FailMember("GetValue", 1, -1, QStringLiteral("Нет связи"));
    {
        TExceptionDisplayAnswer answer;
        Form->Tabs->setCurrentIndex(2);
    }
    EXPECT_FALSE(Fourth->FModified);

    Form->Tabs->setCurrentIndex(1);
    Form->Tabs->setCurrentIndex(2);

    EXPECT_TRUE(Fourth->FModified);
}

class FailedModeCallTest : public RoutinesTest, public ::testing::WithParamInterface<const char*> {};

// The page is written and unmarked before the mode call fails, so the page flags alone cannot tell
// that work is left. The window has to remember the unsent calls apart from them.
TEST_P(FailedModeCallTest, modeCallThatFailedAfterThePagesWereWrittenIsSentAgainByTheNextWrite) {
    CreateWindow();
    Form->show();
    Form->PageModified(Third);
    Register->FailMember(GetParam(), 1, -1, QStringLiteral("Нет связи"));
    EXPECT_THROW(Form->WritePages(), Exception);
    EXPECT_FALSE(Third->FModified);
    // Covers both writes that follow: resending the mode calls opens no progress window.
    TProgressWindowSpy spy;
    Register->ClearCallLog();

    Form->WritePages();
    const CallLines retry = Register->CallLog();
    Register->ClearCallLog();
    Form->WritePages();

    // The whole sequence is repeated from ResetMode, even when CaptionTable, its last call, was
    // the one that failed.
    EXPECT_TRUE(CallLogEquals(retry, ModeCalls()));
    EXPECT_TRUE(CallLogEquals(Register->CallLog(), {})) << "once through, nothing is left to send";
    EXPECT_EQ(0, spy.Shown);
}

INSTANTIATE_TEST_SUITE_P(PropertyPuts, FailedModeCallTest, ::testing::Values("Mode", "CaptionTable"));

TEST_F(RoutinesTest, invalidatingWithReadNowRereadsTheVisibleTabAtOnceAndTheOthersOnSelection) {
    CreateWindow();
    Form->show();
    Form->Tabs->setCurrentIndex(2);
    Form->PageModified(Third);

    Form->InvalidatePages(true);

    // Fourth was read once on selection and once more by InvalidatePages. Third, on a hidden tab,
    // loses its modified mark at once but is reread only when selected.
    EXPECT_EQ(2, Fourth->Reads);
    EXPECT_EQ(1, Third->Reads);
    EXPECT_FALSE(Third->FModified);
    Form->Tabs->setCurrentIndex(1);
    EXPECT_EQ(2, Third->Reads);
}

TEST_F(RoutinesTest, pageModifiedFromAnythingButAPageChangesNothing) {
    CreateWindow();
    QObject stranger;

    Form->PageModified(&stranger);
    Form->PageModified(nullptr);

    for (TTestPage* page : {First, Second, Third, Fourth})
        EXPECT_FALSE(page->FModified);
}

TEST(IsDescendantOfTest, walksTheParentChainOnly) {
    QWidget root;
    auto* middle = new QWidget(&root);
    auto* leaf = new QWidget(middle);
    QWidget stranger;

    EXPECT_TRUE(IsDescendantOf(leaf, &root));
    EXPECT_TRUE(IsDescendantOf(leaf, middle));
    // A widget is not its own descendant.
    EXPECT_FALSE(IsDescendantOf(leaf, leaf));
    EXPECT_FALSE(IsDescendantOf(&root, leaf));
    EXPECT_FALSE(IsDescendantOf(leaf, &stranger));
}

} // namespace
