/*
 * Checks the wizard page of general cash register settings: one password caption and sixteen
 * numeric values, read into edits, lists and check boxes and written back in the same fixed order.
 * The fixture puts the page on a form with a simulated register and replaces the sleep function,
 * so pauses are recorded instead of waited for. Most tests store values, call ReadPage, perhaps
 * act as a user, call WritePage, and compare the controls and the call log. The recurring rule is
 * that a value the user did not touch goes back as it was read, even if its control cannot show
 * it. The final tests cover layout, tab order and the page's place in the running wizard.
 */
#include "components/RymIntNumberEdit.h"
#include "platform/Exception.h"
#include "platform/Sleep.h"
#include "tests/wizard/PageFixture.h"
#include "wizard/Wizard_CommonCS.h"
#include "wizard/Wizard_ControlOps.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

// The settings of the page in the order of its reading and writing: value purposes, caption 121 first.
constexpr int ValuePurposes[] = {198, 52, 46, 55, 213, 214, 51, 8, 196, 60, 0, 45, 73, 207, 253, 34};

// A driver that answers only "Model": enough for the page's creation.
class TModelOnlyDriver final : public DispatchBase {
public:
    explicit TModelOnlyDriver(int Model) : FModel(Model) {}

    // Looks at the first name only. "Model" gets id 1 and any other name fails right here, so a
    // page that needed more from the driver while being built would run into an error.
    HRESULT GetIDsOfNames(const GUID&, const char16_t* const* names, unsigned, LCID, DISPID* ids) override {
        const bool model = std::u16string_view(names[0]) == u"Model";
        ids[0] = model ? 1 : DISPID_UNKNOWN;
        return model ? S_OK : DISP_E_UNKNOWNNAME;
    }
    // The id is not checked because GetIDsOfNames hands out just one. The result pointer is
    // optional for a caller, hence the test before the model is stored.
    HRESULT Invoke(DISPID, const GUID&, LCID, std::uint16_t, DISPPARAMS*, OleVariant* result, EXCEPINFO*,
                   unsigned*) override {
        if (result)
            *result = OleVariant(FModel);
        return S_OK;
    }

private:
    int FModel;
};

class CommonCSTest : public PageFixture<TfrmWizard_CommonCS> {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // The hook takes the place of the real sleep and is installed before the page exists. It
        // returns at once, so writing settings costs the tests no waiting time.
        FPreviousSleep = SetSleepFunction([this](int Milliseconds) {
            Pauses.push_back(Milliseconds);
            // Keeps a copy of the calls made up to the pause. Comparing it with the complete log
            // shows whether anything was sent afterwards.
            LogAtPause = Register->CallLog();
        });
        Page = new TfrmWizard_CommonCS(Form->PCCommon, TAlign::alTop);
    }

    void TearDown() override {
        // The hook captures this fixture, so the previous function has to be back before the
        // fixture is gone.
        SetSleepFunction(FPreviousSleep);
        PageFixture::TearDown();
    }

    // Every setting at a value of its list, so that a write sends what the read showed.
    void StoreValues(std::initializer_list<std::pair<int, double>> Values) {
        for (const auto& [purpose, value] : Values)
            Register->SetStoredValue(purpose, value);
    }

    // Searches the log for a purpose, a value and SetValue() in direct succession, and returns the
    // value of the first match. The third entry tells a write from a read. Without a match the
    // test is marked as failed; the -1 returned then is no signal in itself, because -1 is also a
    // value some cases expect.
    int WrittenValue(int Purpose) const {
        const CallLines log = Log();
        // The bound i + 2 keeps both lookups ahead inside the log, also when it is empty.
        for (std::size_t i = 0; i + 2 < log.size(); ++i)
            if (log[i] == "ValuePurpose=" + std::to_string(Purpose) && log[i + 2] == "SetValue()")
                return std::stoi(log[i + 1].substr(6));
        ADD_FAILURE() << "value purpose " << Purpose << " was not written\n" << FormatCallLog(log);
        return -1;
    }

    // The milliseconds of each requested pause, in order. An empty list means the write did not
    // get as far as its pause.
    std::vector<int> Pauses;
    CallLines LogAtPause;

private:
    TSleepFunction FPreviousSleep;
};

TEST_F(CommonCSTest, readingAsksTheRegisterForTheSeventeenSettingsInTableOrder) {
    // One caption and sixteen values make the seventeen steps that the page reports to the
    // progress display.
    CallLines expected = CaptionRead(121, false);
    for (int purpose : ValuePurposes)
        expected += ValueRead(purpose);

    const int steps = ReadPage();

    EXPECT_TRUE(CallLogEquals(Log(), expected));
    EXPECT_EQ(steps, 17);
    EXPECT_EQ(Page->StepCount(), 17);
    // Filling the controls from the register must not look like a change by the user, or Apply
    // would be enabled right after opening.
    EXPECT_FALSE(Page->FModified);
    EXPECT_FALSE(Find<QPushButton>("btnApply")->isEnabled());
}

TEST_F(CommonCSTest, readingShowsTheRegistersValues) {
    Register->SetStoredCaption(121, u"1234");
    // The numbers are register codes, not list positions: 9 for purpose 34 has to select "19200
    // бод", the fourth item, and 4 for purpose 8 the fourth item of cbArea.
    StoreValues({{198, 1},
                 {52, 1},
                 {46, 0},
                 {55, 1},
                 {213, 0},
                 {214, 1},
                 {51, 1},
                 {8, 4},
                 {196, 1},
                 {60, 7},
                 {0, 42},
                 {45, 0},
                 {73, 1},
                 {207, 0},
                 {253, 1},
                 {34, 9}});

    ReadPage();

    EXPECT_EQ(Page->edtAccessPassword->text(), "1234");
    EXPECT_EQ(Page->cbPrintMethod->currentText(), "После закрытия");
    EXPECT_EQ(Page->cbCut->currentText(), "Не полностью");
    EXPECT_EQ(Page->cbArea->currentText(), "Для нефтеторговли");
    EXPECT_EQ(Page->cbSpeed->currentText(), "19200 бод");
    EXPECT_EQ(Page->rmeLSpacing->Value(), 7);
    EXPECT_EQ(Page->rmeECRNumber->Value(), 42);
    // The switches stand in the order of their values above, without the lists and number edits in
    // between: 1, 0, 1, 0, 1, 1, 0, 1, 0, 1.
    const std::pair<const char*, bool> checks[] = {
        {"chkCompactPrint", true}, {"chkOpenDrawer", false},        {"chkIncassation", true},
        {"chkPrintItogo", false},  {"chkPrintZeroRegisters", true}, {"chkPrintHeaderEnd", true},
        {"chkPrintClishe", false}, {"chkPrintOpenSession", true},   {"chkExtendedReport", false},
        {"chkSoftDocNum", true}};
    for (const auto& [name, checked] : checks)
        EXPECT_EQ(Find<QCheckBox>(name)->isChecked(), checked) << name;
}

TEST_F(CommonCSTest, writingSendsEverySettingInTableOrderAndPausesAfterTheSpeed) {
    StoreValues({{198, 1},
                 {52, 1},
                 {46, 0},
                 {55, 1},
                 {213, 0},
                 {214, 1},
                 {51, 1},
                 {8, 2},
                 {196, 1},
                 {60, 7},
                 {0, 42},
                 {45, 0},
                 {73, 1},
                 {207, 1},
                 {253, 0},
                 {34, 6}});
    ReadPage();
    // Sixteen values and no caption: the password was not edited by a user, so it is left out of
    // the write.
    const CallLines expected = [] {
        CallLines lines;
        const std::pair<int, int> written[] = {{198, 1}, {52, 1},  {46, 0},  {55, 1}, {213, 0}, {214, 1},
                                               {51, 1},  {8, 2},   {196, 1}, {60, 7}, {0, 42},  {45, 0},
                                               {73, 1},  {207, 1}, {253, 0}, {34, 6}};
        for (const auto& [purpose, value] : written)
            lines += ValueWrite(purpose, value);
        return lines;
    }();

    const int steps = WritePage();

    EXPECT_TRUE(CallLogEquals(Log(), expected));
    // The skipped password still counts as a step, so the progress reaches its end.
    EXPECT_EQ(steps, 17);
    // A single pause of half a second, after purpose 34, which is last in the table.
    EXPECT_EQ(Pauses, std::vector<int>{500});
    EXPECT_TRUE(CallLogEquals(LogAtPause, expected)) << "the pause comes after the speed, as the last call";
}

TEST_F(CommonCSTest, settingsAreWrittenAlsoWhenTheirControlsAreDisabled) {
    for (int purpose : ValuePurposes)
        Register->SetValueSupport(purpose, -12);
    ReadPage();

    WritePage();

    CallLines expected;
    // Purpose 0 belongs to rmeECRNumber, whose lower bound is 1, so its neutral value is 1 where
    // the others send 0.
    for (int purpose : ValuePurposes)
        expected += ValueWrite(purpose, purpose == 0 ? 1 : 0);
    EXPECT_TRUE(CallLogEquals(Log(), expected));
    EXPECT_EQ(Pauses, std::vector<int>{500});
}

TEST_F(CommonCSTest, theItemListsCarryTheRegistersCodes) {
    struct TList {
        const char* Name;
        std::vector<std::pair<QString, int>> Items;
    };
    // Code and position differ: in cbSpeed the code 9 stands between 4 and 6, and cbArea has no
    // code 3. The page therefore has to go through the item data; taking the index for the code
    // would send a wrong setting.
    const TList lists[] = {
        {"cbPrintMethod", {{"Каждая регистрация", 0}, {"После закрытия", 1}}},
        {"cbCut", {{"Полностью", 0}, {"Не полностью", 1}}},
        {"cbSpeed",
         {{"", 0},
          {"4800 бод", 3},
          {"9600 бод", 4},
          {"19200 бод", 9},
          {"38400 бод", 6},
          {"57600 бод", 7},
          {"115200 бод", 8}}},
        {"cbArea",
         {{"Для торговли", 0},
          {"Для сферы услуг", 1},
          {"Для отелей и ресторанов", 2},
          {"Для нефтеторговли", 4}}},
    };
    for (const TList& list : lists) {
        const QComboBox* combo = Find<QComboBox>(list.Name);

        // Collects text and code in list order, so a moved item fails as well as a wrong code.
        std::vector<std::pair<QString, int>> items;
        for (int index = 0; index < combo->count(); ++index)
            items.emplace_back(combo->itemText(index), combo->itemData(index).toInt());

        EXPECT_EQ(items, list.Items) << list.Name;
        EXPECT_FALSE(combo->isEditable()) << list.Name;
    }
}

TEST_F(CommonCSTest, valuesWithoutAnItemShowNoSelectionAndAreWrittenBackAsRead) {
    struct TCase {
        int Purpose;
        const char* Combo;
        double Stored;
        int ShownIndex;
        int Written;
    };
    // Code 5 has no item in cbSpeed: the list shows no selection (-1), yet 5 is written back.
    // Fractions are rounded first: 8.4 becomes 8, shown at index 6 and written as 8, while 3.4
    // becomes 3, which cbArea does not have.
    const TCase cases[] = {
        {198, "cbPrintMethod", 2, -1, 2}, {198, "cbPrintMethod", -1, -1, -1}, {198, "cbPrintMethod", 1, 1, 1},
        {34, "cbSpeed", 5, -1, 5},        {34, "cbSpeed", 9, 3, 9},           {34, "cbSpeed", 8.4, 6, 8},
        {8, "cbArea", 3, -1, 3},          {8, "cbArea", 3.4, -1, 3},          {8, "cbArea", 4, 3, 4},
        {51, "cbCut", 7, -1, 7},
    };
    for (const TCase& c : cases) {
        // One page serves all cases, so each read has to replace the value remembered from the
        // case before.
        Register->SetValueSupport(c.Purpose, 0);
        Register->SetStoredValue(c.Purpose, c.Stored);

        ReadPage();
        // Taken between read and write, so it shows what the read alone selected.
        const int shown = Find<QComboBox>(c.Combo)->currentIndex();
        WritePage();

        EXPECT_EQ(shown, c.ShownIndex) << c.Combo << " " << c.Stored;
        EXPECT_EQ(WrittenValue(c.Purpose), c.Written) << c.Combo << " " << c.Stored;
    }
}

TEST_F(CommonCSTest, switchesShowValuesAboveZeroCheckedAndWriteBackTheValueRead) {
    // The value is rounded before it is judged: 0.6 becomes 1 and is checked, 0.4 becomes 0 and is
    // not. A box has two states, but 2 goes back as 2 and -1 as -1, because the user did not click
    // it.
    const std::tuple<double, bool, int> cases[] = {{2, true, 2},    {1, true, 1},  {0.6, true, 1},
                                                   {0.4, false, 0}, {0, false, 0}, {-1, false, -1}};
    for (const auto& [stored, checked, written] : cases) {
        Register->SetValueSupport(52, 0);
        Register->SetStoredValue(52, stored);

        ReadPage();
        const bool shown = Page->chkCompactPrint->isChecked();
        WritePage();

        EXPECT_EQ(shown, checked) << stored;
        EXPECT_EQ(WrittenValue(52), written) << stored;
    }
}

TEST_F(CommonCSTest, theExtendedZReportKeepsItsLowestBitAndMarksThePageWhenMoreWasSet) {
    struct TCase {
        double Stored;
        bool Checked;
        bool Modified;
        int Written;
    };
    // This setting is the exception to writing back what was read. Of 3, binary 11, only the
    // lowest bit is kept: the box is checked, 1 is written, and the page counts as modified
    // because the register held more. Of 6, binary 110, nothing remains, so 0 is written.
    const TCase cases[] = {{0, false, false, 0},
                           {1, true, false, 1},
                           {2, false, true, 0},
                           {3, true, true, 1},
                           {6, false, true, 0}};
    for (const TCase& c : cases) {
        // A new form for each case, since the modified flag and the enabled Apply button of one
        // case would carry over into the next.
        auto form = std::make_unique<TfrmWizardDezurar>();
        form->FDriver = Driver;
        auto* page = new TfrmWizard_CommonCS(form->PCCommon, TAlign::alTop);
        Register->SetValueSupport(207, 0);
        Register->SetStoredValue(207, c.Stored);
        TRymProgressForm progress(0, page->StepCount());

        page->ReadSettings(progress);
        const bool checked = page->chkExtendedReport->isChecked();
        const bool modified = page->FModified;
        const bool applyEnabled = form->btnApply->isEnabled();
        // The page is called directly here and not through ReadPage and WritePage, so the log is
        // emptied by hand to leave WrittenValue with the calls of the write.
        Register->ClearCallLog();
        page->WriteSettings(progress);

        EXPECT_EQ(checked, c.Checked) << c.Stored;
        EXPECT_EQ(modified, c.Modified) << c.Stored;
        EXPECT_EQ(applyEnabled, c.Modified) << c.Stored;
        EXPECT_EQ(WrittenValue(207), c.Written) << c.Stored;
    }
}

TEST_F(CommonCSTest, theNumberEditsShowTheRegistersNumbersWithinTheirBoundsAndWriteBackTheValueRead) {
    struct TCase {
        int Purpose;
        const char* Edit;
        double Stored;
        int Shown;
    };
    // A number outside the bounds is shown at the nearer bound but written back as it came: 12000
    // appears as 9999 and -4 as 0, while 12000 and -4 are sent. For purpose 0 even a stored 0 lies
    // below the bound and appears as 1.
    const TCase cases[] = {{0, "rmeECRNumber", 0, 1},        {0, "rmeECRNumber", 9999, 9999},
                           {0, "rmeECRNumber", 12000, 9999}, {60, "rmeLSpacing", 300, 255},
                           {60, "rmeLSpacing", 255, 255},    {60, "rmeLSpacing", -4, 0}};
    for (const TCase& c : cases) {
        Register->SetValueSupport(c.Purpose, 0);
        Register->SetStoredValue(c.Purpose, c.Stored);

        ReadPage();
        const int shown = Find<TRymIntNumberEdit>(c.Edit)->Value();
        WritePage();

        EXPECT_EQ(shown, c.Shown) << c.Edit << " " << c.Stored;
        EXPECT_EQ(WrittenValue(c.Purpose), static_cast<int>(c.Stored)) << c.Edit << " " << c.Stored;
    }
}

TEST_F(CommonCSTest, unsupportedSettingsDisableTheirControlsAndShowNeutralValues) {
    Register->SetCaptionSupport(121, -3840);
    for (int purpose : ValuePurposes)
        Register->SetValueSupport(purpose, -12);

    // All seventeen steps are counted although nothing is supported, so an unsupported setting
    // neither ends the read nor shortens the progress.
    const int steps = ReadPage();

    EXPECT_EQ(steps, 17);
    // Qt sets WA_ForceDisabled on a widget that was disabled itself. isEnabled() would also be
    // false below a disabled parent and could not tell the two apart.
    for (const char* name : {"lblAccessPassword",
                             "edtAccessPassword",
                             "lblPrintMethod",
                             "cbPrintMethod",
                             "chkCompactPrint",
                             "chkOpenDrawer",
                             "chkIncassation",
                             "chkPrintItogo",
                             "chkPrintZeroRegisters",
                             "lblCut",
                             "cbCut",
                             "lblArea",
                             "cbArea",
                             "chkPrintHeaderEnd",
                             "lblLSpacing",
                             "rmeLSpacing",
                             "lblECRNumber",
                             "rmeECRNumber",
                             "chkPrintClishe",
                             "chkPrintOpenSession",
                             "chkExtendedReport",
                             "chkSoftDocNum",
                             "lblSpeed",
                             "cbSpeed"})
        EXPECT_TRUE(Find<QWidget>(name)->testAttribute(Qt::WA_ForceDisabled)) << name;
    // The panel around rmeLSpacing stays enabled, so the edit inside it was disabled on its own
    // account.
    EXPECT_FALSE(Page->Panel1->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_EQ(Page->edtAccessPassword->text(), "");
    // The neutral choice in each list is its first item, the one with code 0.
    EXPECT_EQ(Page->cbPrintMethod->currentText(), "Каждая регистрация");
    EXPECT_EQ(Page->cbCut->currentText(), "Полностью");
    EXPECT_EQ(Page->cbArea->currentText(), "Для торговли");
    EXPECT_EQ(Page->cbSpeed->currentIndex(), 0);
    EXPECT_EQ(Page->rmeLSpacing->Value(), 0);
    // The lower bound of this edit, as 0 is not a number it can show.
    EXPECT_EQ(Page->rmeECRNumber->Value(), 1);
    EXPECT_FALSE(Page->chkSoftDocNum->isChecked());
}

struct TPasswordLimit {
    int Model;
    int Length;
};

// The models' password limits; 0 for none.
constexpr TPasswordLimit PasswordLimits[] = {{101, 8}, {104, 4}, {105, 4}, {108, 4}, {102, 0}, {103, 0}};

// Each model gets its own form and page, because the limit is settled while the page is being
// built, from the model the driver names at that moment. Nine characters are used since they
// exceed the largest limit, 8, by one.
TEST_F(CommonCSTest, thePasswordEditTakesAsManyTypedOrPastedCharactersAsTheModelAllows) {
    const QString typed = QStringLiteral("123456789");
    for (const auto& [model, length] : PasswordLimits) {
        TfrmWizardDezurar form;
        // Has to be set before the page is created, which asks the driver for its model.
        form.FDriver = OleVariant(DispatchPtr::Adopt(new TModelOnlyDriver(model)));
        auto* page = new TfrmWizard_CommonCS(form.PCCommon, TAlign::alTop);
        QLineEdit* edit = page->edtAccessPassword;

        QTest::keyClicks(edit, typed);
        const QString afterTyping = edit->text();
        // Emptied first, so that the full limit is free for the paste. A refusal is then due to
        // the nine characters alone and not to text already there.
        edit->clear();
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        const QString afterPaste = edit->text();

        // Typing stops at the limit: 8 leaves "12345678" and 4 leaves "1234". The paste below
        // arrives as one piece and is not cut to fit.
        EXPECT_EQ(afterTyping, length ? typed.left(length) : typed) << model;
        EXPECT_EQ(afterPaste, length ? QString() : typed) << model << ": a paste too long is refused whole";
    }
}

TEST_F(CommonCSTest,
       aPasswordLongerThanTheModelsLimitIsShownWholeMayBeShortenedNotLengthenedAndIsWrittenWhole) {
    // The models the simulated register knows.
    for (const auto& [model, length] :
         {TPasswordLimit{101, 8}, TPasswordLimit{104, 4}, TPasswordLimit{102, 0}}) {
        // Replaces the fixture's register and driver as well, so that Log() below reads the calls
        // of this model's register.
        Register = SimulatedRegister::Create(model);
        Driver = Register->AsVariant();
        Register->SetCaptionSupport(121, 0);
        Register->SetStoredCaption(121, u"1234567890");
        TfrmWizardDezurar form;
        form.FDriver = Driver;
        auto* page = new TfrmWizard_CommonCS(form.PCCommon, TAlign::alTop);
        QLineEdit* edit = page->edtAccessPassword;
        TRymProgressForm progress(0, page->StepCount());
        page->ReadSettings(progress);
        const QString shown = edit->text();

        // From the end of the ten stored characters. With limit 8 the "x" is refused, Backspace
        // leaves nine, and "y" is refused too because nine is still over the limit. Without a
        // limit the text grows to 11, shrinks to 10 and ends with "y" at 11.
        edit->setCursorPosition(10);
        QTest::keyClicks(edit, "x");
        const QString afterTyping = edit->text();
        QTest::keyClick(edit, Qt::Key_Backspace);
        const QString afterShortening = edit->text();
        QTest::keyClicks(edit, "y");
        const QString afterRetyping = edit->text();
        Register->ClearCallLog();
        page->WriteSettings(progress);

        EXPECT_EQ(shown, "1234567890") << model;
        EXPECT_EQ(afterTyping, length ? "1234567890" : "1234567890x") << model;
        EXPECT_EQ(afterShortening, length ? "123456789" : "1234567890") << model;
        EXPECT_EQ(afterRetyping, length ? "123456789" : "1234567890y") << model;
        const CallLines sent = Log();
        // Guards the range of three entries taken from the log in the next check.
        ASSERT_GE(sent.size(), 3u) << model;
        // The password's three calls open the write, and they carry the text whole, even at nine
        // characters where the limit is 4.
        EXPECT_EQ(CallLines(sent.begin(), sent.begin() + 3), CaptionWrite(121, afterRetyping.toStdString()))
            << model;
    }
}

TEST_F(CommonCSTest, thePasswordIsWrittenOnlyOnceTheUserEditedItAndFromThenOnEveryTime) {
    Register->SetStoredCaption(121, u"0000");
    ReadPage();
    WritePage();
    // The text came from the register and the user has not touched it, so the write leaves it
    // alone.
    EXPECT_FALSE(LogHas("CaptionPurpose=121"));

    // Typing then replaces the stored "0000" instead of adding to it, and as user input it sets
    // the flag that includes the password in the write.
    Page->edtAccessPassword->selectAll();
    QTest::keyClicks(Page->edtAccessPassword, "4321");
    const int steps = WritePage();
    EXPECT_EQ(steps, 17);
    const CallLines sent = Log();
    EXPECT_EQ(CallLines(sent.begin(), sent.begin() + 3), CaptionWrite(121, "4321"));

    // A changed value in the register shows that the second read took effect. The flag outlasts
    // that read: "7777" is sent although the user typed nothing after it.
    Register->SetStoredCaption(121, u"7777");
    ReadPage();
    WritePage();
    const CallLines again = Log();
    EXPECT_EQ(CallLines(again.begin(), again.begin() + 3), CaptionWrite(121, "7777"));
}

TEST_F(CommonCSTest, userChangesMarkThePageAndEnableApply) {
    // Mouse and key events need a window on screen, so the form is shown and the test waits for
    // it.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // One change for each kind of control, made through real key and mouse events, because setting
    // a control from code does not count as a change of the page.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"password typed", [this] { QTest::keyClick(Page->edtAccessPassword, Qt::Key_5); }},
        {"list chosen", [this] { QTest::keyClick(Page->cbArea, Qt::Key_Down); }},
        {"switch clicked", [this] { QTest::mouseClick(Page->chkOpenDrawer, Qt::LeftButton); }},
        {"switch toggled by key", [this] { QTest::keyClick(Page->chkSoftDocNum, Qt::Key_Space); }},
        {"number stepped", [this] { QTest::keyClick(Page->rmeECRNumber, Qt::Key_Up); }},
    };
    for (const auto& [name, change] : changes) {
        // Both marks are reset before each change; otherwise the first change would make all later
        // ones pass.
        Page->FModified = false;
        Form->btnApply->setEnabled(false);

        change();

        EXPECT_TRUE(Page->FModified) << name;
        EXPECT_TRUE(Form->btnApply->isEnabled()) << name;
    }
}

TEST_F(CommonCSTest, onlyTheUsersPasswordEditSetsThePasswordFlag) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // These two changes mark the page but must leave the password out, or a write would send a
    // password nobody edited.
    QTest::keyClick(Page->rmeLSpacing, Qt::Key_Up);
    QTest::mouseClick(Page->chkOpenDrawer, Qt::LeftButton);
    // The flag lives in the edit's dynamic property "Tag": 0 until the user types, then 1. A
    // property that was not set also reads as 0.
    EXPECT_EQ(Page->edtAccessPassword->property("Tag").toInt(), 0);

    QTest::keyClick(Page->edtAccessPassword, Qt::Key_5);

    EXPECT_EQ(Page->edtAccessPassword->property("Tag").toInt(), 1);
}

TEST_F(CommonCSTest, changesMadeByTheProgramAreNoChangesOfThePage) {
    // The three spies watch the controls that the quiet helpers change below and count signals
    // from here to the end, the final read included.
    QSignalSpy toggled(Page->chkCompactPrint, &QCheckBox::toggled);
    QSignalSpy textChanged(Page->edtAccessPassword, &QLineEdit::textChanged);
    QSignalSpy indexChanged(Page->cbArea, &QComboBox::currentIndexChanged);

    SetCheckedQuietly(Page->chkCompactPrint, true);
    SetTextQuietly(Page->edtAccessPassword, "99");
    SelectComboObject(Page->cbArea, 2);
    // These are the ordinary setters, which in Qt may emit change signals. The page must still not
    // count them, so it has to tell a user's action from a change made in code.
    Page->cbCut->setCurrentIndex(1);
    Page->rmeECRNumber->SetValue(5);
    Page->chkOpenDrawer->setChecked(true);
    // The read sets the same controls again and has to be just as silent, also for the password
    // flag.
    ReadPage();

    EXPECT_FALSE(Page->FModified);
    EXPECT_FALSE(Form->btnApply->isEnabled());
    EXPECT_EQ(Page->edtAccessPassword->property("Tag").toInt(), 0);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(textChanged.count(), 0);
    EXPECT_EQ(indexChanged.count(), 0);
}

TEST_F(CommonCSTest, aDriverFailureEndsTheReadAndTheWriteAtThatSetting) {
    // The eighth value read is purpose 8; the seven before it succeed.
    Register->FailMember("GetValue", 8, -1, "Нет связи");
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        try { ReadPage(); } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Нет связи");
            throw;
        },
        Exception);
    EXPECT_EQ(Log().back(), "ResultDescription");
    // Purpose 196 follows 8 in the table. Its absence shows that the read did not carry on after
    // the failure.
    EXPECT_FALSE(LogHas("ValuePurpose=196"));

    Register->ClearFaults();
    // The sixteenth value written is purpose 34, the last one. Its purpose is therefore in the
    // log, but the exception comes before the pause that would follow.
    Register->FailMember("SetValue", 16, -1, "Нет связи");
    EXPECT_THROW(WritePage(), Exception);
    EXPECT_TRUE(LogHas("ValuePurpose=34"));
    EXPECT_TRUE(Pauses.empty());
}

TEST_F(CommonCSTest, controlsStandWhereTheLayoutPutsThem) {
    struct TPlace {
        const char* Name;
        QRect Geometry;
    };
    // Positions are relative to the parent widget. rmeLSpacing is at 0, 0 because it sits in
    // Panel1, and the panel brings it to 247, 128 on the page.
    const TPlace places[] = {
        {"edtAccessPassword", {247, 8, 154, 21}},
        {"cbArea", {247, 32, 154, 21}},
        {"cbSpeed", {247, 56, 154, 21}},
        {"cbPrintMethod", {247, 80, 154, 21}},
        {"cbCut", {247, 104, 154, 21}},
        {"Panel1", {247, 128, 153, 25}},
        {"rmeLSpacing", {0, 0, 153, 21}},
        {"rmeECRNumber", {247, 152, 153, 21}},
        {"chkCompactPrint", {6, 182, 235, 16}},
        {"chkOpenDrawer", {246, 182, 155, 16}},
        {"chkPrintItogo", {6, 206, 235, 16}},
        {"chkExtendedReport", {246, 206, 155, 16}},
        {"chkPrintClishe", {6, 230, 235, 16}},
        {"chkIncassation", {246, 230, 155, 16}},
        {"chkPrintOpenSession", {6, 254, 235, 16}},
        {"chkPrintHeaderEnd", {6, 278, 235, 16}},
        {"chkPrintZeroRegisters", {6, 302, 235, 16}},
        {"chkSoftDocNum", {6, 326, 235, 16}},
    };
    for (const TPlace& place : places)
        EXPECT_EQ(Find<QWidget>(place.Name)->geometry(), place.Geometry) << place.Name;
    EXPECT_EQ(Page->rmeLSpacing->parentWidget(), Page->Panel1);
    // The height of 351 is also what the last test expects once the page is placed in the wizard;
    // the width gives way to the panel there.
    EXPECT_EQ(Page->size(), QSize(403, 351));
    EXPECT_EQ(Page->edtAccessPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Page->Panel1->frameShape(), QFrame::NoFrame);
}

TEST_F(CommonCSTest, theNumberEditsAreSetUpAlikeApartFromTheirBounds) {
    // Name, lower bound, upper bound and the value before any read, which is the lower bound in
    // both edits.
    const std::tuple<const char*, int, int, int> edits[] = {{"rmeLSpacing", 0, 255, 0},
                                                            {"rmeECRNumber", 1, 9999, 1}};
    for (const auto& [name, minValue, maxValue, value] : edits) {
        const TRymIntNumberEdit* edit = Find<TRymIntNumberEdit>(name);

        EXPECT_EQ(edit->MinValue(), minValue) << name;
        EXPECT_EQ(edit->MaxValue(), maxValue) << name;
        EXPECT_EQ(edit->Value(), value) << name;
        EXPECT_FALSE(edit->Signed()) << name;
        EXPECT_TRUE(edit->UpDownButtons()) << name;
        EXPECT_TRUE(edit->EditorEnabled()) << name;
        EXPECT_EQ(edit->Increment(), 1) << name;
        EXPECT_EQ(edit->IntDecimals(), 10) << name;
        EXPECT_FALSE(edit->MinBoundCheck()) << name;
        EXPECT_FALSE(edit->MaxBoundCheck()) << name;
    }
    EXPECT_EQ(Page->font().family(), "MS Sans Serif");
    EXPECT_EQ(Page->font().pixelSize(), 11);
}

TEST_F(CommonCSTest, captionsReadAsDesignedWithTheCheckBoxesCaptionLeftOfTheBox) {
    const std::pair<const char*, QString> labels[] = {{"lblAccessPassword", "Пароль доступа ККМ:"},
                                                      {"lblArea", "Сфера применения ККМ:"},
                                                      {"lblSpeed", "Скорость обмена с ПК:"},
                                                      {"lblPrintMethod", "Способ печати чека:"},
                                                      {"lblCut", "Отрезка:"},
                                                      {"lblLSpacing", "Межстрочный интервал:"},
                                                      {"lblECRNumber", "Номер кассы:"}};
    // The labels stand 4 pixels below the top of their edits, such as 12 beside 8. lblLSpacing is
    // the exception with 134 beside the panel's 128.
    const std::pair<const char*, QPoint> labelPlaces[] = {
        {"lblAccessPassword", {6, 12}}, {"lblArea", {6, 36}}, {"lblSpeed", {6, 60}},
        {"lblPrintMethod", {6, 84}},    {"lblCut", {6, 108}}, {"lblLSpacing", {6, 134}},
        {"lblECRNumber", {6, 156}}};
    const std::pair<const char*, QString> checks[] = {
        {"chkCompactPrint", "Печать сжатым шрифтом"},
        {"chkOpenDrawer", "Авт. открытие ящика"},
        {"chkPrintItogo", "Печать поля \"ИТОГО\" при первой оплате"},
        {"chkExtendedReport", "Расширенный Z-отчет"},
        {"chkPrintClishe", "Печать рекламного текста"},
        {"chkIncassation", "Производить инкассацию"},
        {"chkPrintOpenSession", "Печатать документ открытия смены"},
        {"chkPrintHeaderEnd", "Печатать заголовок документа в конце"},
        {"chkPrintZeroRegisters", "Нулевые значения счетчиков в Z-отчёте"},
        {"chkSoftDocNum", "Программная нумерация документов"}};

    for (const auto& [name, text] : labels)
        EXPECT_EQ(Find<QLabel>(name)->text(), text) << name;
    for (const auto& [name, place] : labelPlaces)
        EXPECT_EQ(Find<QLabel>(name)->pos(), place) << name;
    for (const auto& [name, text] : checks)
        EXPECT_EQ(Find<QCheckBox>(name)->text(), text) << name;
}

// The columns of a control's picture that hold ink darker than its background (text, the box's frame).
std::vector<int> InkedColumns(QWidget* Control) {
    const QImage picture = Control->grab().toImage();
    // Both sides are compared as grey values with a margin of 24, so faint shades near the
    // background do not count: on a background of 240, ink has to be darker than 216.
    const int background = qGray(Control->palette().color(QPalette::Window).rgb());
    std::vector<int> columns;
    // Goes from left to right and leaves a column at its first dark pixel, so the columns come out
    // ascending and without repeats. The front is then the leftmost ink and the back the
    // rightmost.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < background - 24) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(CommonCSTest, checkBoxCaptionsStartAtTheControlsLeftEdgeAndTheBoxesEndAtItsRightEdge) {
    // The pictures are taken and the box is clicked on a form that is really on screen.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Captions starting at one place in each column, under the labels and the edits above them.
    constexpr int CaptionInset = 3;
    const QList<QCheckBox*> checks = Page->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 10);

    for (QCheckBox* check : checks) {
        const std::vector<int> inked = InkedColumns(check);

        // Also protects front() and back() below, which must not be called on an empty vector.
        ASSERT_FALSE(inked.empty()) << check->objectName().toStdString();
        EXPECT_LE(inked.front(), CaptionInset) << check->objectName().toStdString();
        // For a box 235 pixels wide the last ink has to be at column 231 or further right: 235 - 1
        // - 3.
        EXPECT_GE(inked.back(), check->width() - 1 - CaptionInset) << check->objectName().toStdString();
    }
    const bool checked = Page->chkPrintItogo->isChecked();
    // The point 2, 8 is at the far left, halfway down the 16 pixels of height. That is where the
    // caption starts, well away from the box at the right edge.
    QTest::mouseClick(Page->chkPrintItogo, Qt::LeftButton, {}, {2, 8});
    EXPECT_NE(Page->chkPrintItogo->isChecked(), checked) << "a click on the caption clicks the box";
}

TEST_F(CommonCSTest, theTabKeyVisitsTheControlsInTheDesignedOrder) {
    const QStringList expected = {"cbArea",
                                  "cbSpeed",
                                  "cbPrintMethod",
                                  "cbCut",
                                  "chkIncassation",
                                  "chkPrintItogo",
                                  "chkPrintZeroRegisters",
                                  "chkPrintClishe",
                                  "chkPrintOpenSession",
                                  "chkPrintHeaderEnd",
                                  "rmeLSpacing",
                                  "chkExtendedReport",
                                  "edtAccessPassword",
                                  "chkCompactPrint",
                                  "chkOpenDrawer",
                                  "rmeECRNumber",
                                  "chkSoftDocNum"};

    QStringList visited;
    // Qt's focus chain is a ring through all widgets of the window, including labels and unnamed
    // inner parts of controls. The filter keeps named widgets inside the page that accept the Tab
    // key. With too few of them the walk would go round again and list names twice, so the loop
    // still ends and the comparison fails.
    for (QWidget* widget = Page->cbArea; visited.size() < expected.size();
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus && Page->isAncestorOf(widget) &&
            !widget->objectName().isEmpty())
            visited.append(widget->objectName());

    EXPECT_EQ(visited, expected);
}

TEST_F(CommonCSTest, theWizardPutsThePageAtTheTopOfItsPanelOnTheFirstTab) {
    TModalWatchdog watchdog;
    // The -1 values remain if the callback does not run or finds no page, so the checks at the end
    // cannot pass by accident.
    int pagesInPanel = -1;
    QRect placed;
    int panelWidth = -1;
    // Registered before the wizard starts, since WizardShowImpl does not return until the wizard
    // is closed. The callback writes to the locals by reference, and they are checked after that
    // call.
    WhenWizardIsIdle([&](QWidget* wizard) {
        auto* panel = wizard->findChild<QWidget*>("PCCommon");
        // Direct children only, so the page has to sit in the panel itself and not in some widget
        // within it.
        const auto pages = panel->findChildren<TfrmWizard_CommonCS*>(QString(), Qt::FindDirectChildrenOnly);
        pagesInPanel = static_cast<int>(pages.size());
        if (!pages.isEmpty())
            placed = pages.front()->geometry();
        panelWidth = panel->width();
        // Closes the wizard, which lets WizardShowImpl return; without this click the test would
        // be stuck in that call.
        wizard->findChild<QPushButton*>("btnCancel")->click();
    });
    const QFont font;

    WizardShowImpl(false, &font, Driver);

    EXPECT_EQ(pagesInPanel, 1);
    // Aligned to the top, the page takes the panel's full width in place of its designed 403
    // pixels and keeps its height.
    EXPECT_EQ(placed, QRect(0, 0, panelWidth, 351));
}

} // namespace
