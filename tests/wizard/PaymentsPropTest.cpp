/*
 * Checks the payments page by putting values in a simulated register, reading or writing the page,
 * and comparing the logged driver calls and the controls with what is expected. StoreNames fills
 * the register, ReadPage brings it into the grid and the lists, TypeName edits as a user would,
 * and WritePage sends the result. ReadPage and WritePage both clear the log first, so an
 * expectation covers the latest of them alone. A read comes before a write that compares names,
 * since the page compares with the text it last read or wrote. The marker key tests build a form
 * of their own and go through PressInName.
 */
#include "platform/Exception.h"
#include "platform/StringGrid.h"
#include "tests/wizard/PageFixture.h"
#include "wizard/Wizard_PaymentsProp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

// Indexed by grid row minus one, because row 0 is the header: row 3 is purpose 68, row 4 jumps to
// 223 and row 9 is 228. The order is also the order of the calls, so the expected logs are built
// by walking this array.
constexpr int NamePurposes[] = {66, 67, 68, 223, 224, 225, 226, 227, 228};

class PaymentsPropTest : public PageFixture<TfrmWizard_PaymentsProp> {
protected:
    // The base class has to run first, as it creates the form whose sheet receives the page. The
    // last argument turns on the Alt+D marker key; PressInName passes false there to test a page
    // without it.
    void SetUp() override {
        PageFixture::SetUp();
        Page = new TfrmWizard_PaymentsProp(Form->TSRasresh, TAlign::alClient, true);
    }

    // Opens the cell editor on a name row, as a click on the current cell does.
    QLineEdit* EditName(int Row) {
        // The cell is chosen before the editor opens, so that the editor starts on the name in
        // column 1 and not on the cell that was current before.
        Page->SGPayments->SetRow(Row);
        Page->SGPayments->SetCol(1);
        Page->SGPayments->SetEditorMode(true);
        QLineEdit* editor = Page->SGPayments->InplaceEditor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The user's typing in the cell editor of a name row, replacing its text.
    void TypeName(int Row, const QString& Text) {
        // The text goes through the editor's key handling rather than SetCells, so the page sees a
        // user's change. Delete empties the selection first, which leaves just the new text, and
        // TypeText then sends the letters one by one because they may be Cyrillic.
        QLineEdit* editor = EditName(Row);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, Text);
    }

    // Names 1 to 9 from purposes 66, 67, 68, 223 ... 228: "Имя 1" ... "Имя 9".
    void StoreNames() {
        // Support is set to 0, meaning supported, for each name as well as its text. A test that
        // refused some names with -3840 can therefore call this again to get all nine back.
        for (int row = 1; row <= 9; ++row) {
            const int purpose = NamePurposes[row - 1];
            Register->SetCaptionSupport(purpose, 0);
            Register->SetStoredCaption(purpose, QStringLiteral("Имя %1").arg(row).toStdU16String());
        }
    }
};

// The calls for the names that are sent whether changed or not: rows 5 to 9, purposes 224 to 228.
// The texts are those of StoreNames, so a test using this must leave these rows as they were
// stored.
CallLines NamesWrittenAlways(int FromRow = 5) {
    CallLines lines;
    for (int row = FromRow; row <= 9; ++row)
        lines += CaptionWrite(NamePurposes[row - 1], "Имя " + std::to_string(row));
    return lines;
}

// Fixes the whole conversation of a read: three usages, nine names, one attribute. The order
// matters as much as the content, since the log is compared line by line.
TEST_F(PaymentsPropTest, readingAsksForTheUsagesTheNineNamesAndTheAttributeInOrder) {
    StoreNames();
    CallLines expected = ValueRead(2);
    expected += ValueRead(3);
    expected += ValueRead(41);
    for (int purpose : NamePurposes)
        expected += CaptionRead(purpose, true);
    expected += ValueRead(322);

    const int steps = ReadPage();

    EXPECT_TRUE(CallLogEquals(Log(), expected));
    // 3 usages + 9 names + 1 attribute = 13, which must equal StepCount or the progress bar would
    // stop short of its end or run past it.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(Page->StepCount(), 13);
    // Filling the cells and lists from the register must not count as a user's change.
    EXPECT_FALSE(Page->FModified);
    for (int row = 1; row <= 9; ++row) {
        EXPECT_EQ(Page->SGPayments->Cells(0, row), QString::number(row));
        EXPECT_EQ(Page->SGPayments->Cells(1, row), QStringLiteral("Имя %1").arg(row));
    }
    EXPECT_EQ(Page->SGPayments->RowCount(), 10);
}

// With no edit after the read, names 1 to 4 are left out while names 5 to 9 are sent all the same.
// The stored values differ from each other, so a value sent under the wrong purpose would show.
TEST_F(PaymentsPropTest, writingSendsTheUsagesTheNamesFiveToNineAndTheAttribute) {
    StoreNames();
    Register->SetStoredValue(2, 1);
    Register->SetStoredValue(3, 2);
    Register->SetStoredValue(41, 0);
    Register->SetStoredValue(322, 6);
    // The write takes its values from the controls, so they have to be filled first. A usage
    // equals its list index, while attribute 6 sits at index 5 and must still go back as 6.
    ReadPage();
    CallLines expected = ValueWrite(2, 1);
    expected += ValueWrite(3, 2);
    expected += ValueWrite(41, 0);
    expected += NamesWrittenAlways();
    expected += ValueWrite(322, 6);

    const int steps = WritePage();

    EXPECT_TRUE(CallLogEquals(Log(), expected));
    // A name that is skipped still takes its progress step: five names are sent here, yet the
    // count is 13 as in a read.
    EXPECT_EQ(steps, 13);
}

// Rows 2 and 4 are edited, so purposes 67 and 223 join the log in row order, ahead of the five
// names that are sent anyway. Rows 1 and 3 stay out.
TEST_F(PaymentsPropTest, changedNamesOneToFourAreSentWithTheirOwnCalls) {
    StoreNames();
    ReadPage();
    TypeName(2, "Карта");
    TypeName(4, "Тара");
    CallLines expected = ValueWrite(2, Page->cbPayment2->currentIndex());
    expected += ValueWrite(3, Page->cbPayment3->currentIndex());
    expected += ValueWrite(41, Page->cbPayment4->currentIndex());
    expected += CaptionWrite(67, "Карта");
    expected += CaptionWrite(223, "Тара");
    expected += NamesWrittenAlways();
    expected += ValueWrite(322, 4);

    WritePage();

    EXPECT_TRUE(CallLogEquals(Log(), expected));
    // Writing the page does not clear the modified flag by itself.
    EXPECT_TRUE(Page->FModified);
}

// Follows name 1 through three writes. The first sends the new text, the second sends nothing for
// purpose 66, and the third sends the text first read, because by then the page compares with the
// text last written.
TEST_F(PaymentsPropTest, aWrittenNameIsWhatTheNextWriteComparesWith) {
    StoreNames();
    ReadPage();
    TypeName(1, "Нал");
    WritePage();
    EXPECT_TRUE(LogHas("Caption=\"Нал\""));

    WritePage();
    EXPECT_FALSE(LogHas("CaptionPurpose=66"));

    TypeName(1, "Имя 1");
    WritePage();
    EXPECT_TRUE(LogHas("Caption=\"Имя 1\""));
}

// The grid shows a tab as "»", and the write turns the marker back into a tab. Row 6 (purpose 225)
// makes the round trip without an edit because it is sent each time; row 3 shows that a typed
// marker becomes a tab too.
TEST_F(PaymentsPropTest, tabsInNamesShowAsTheMarkerAndGoBackAsTabs) {
    StoreNames();
    Register->SetStoredCaption(225, u"ПОДАР.\tКАРТОЙ");
    Register->SetStoredCaption(67, u"A\tB\tC");
    ReadPage();
    EXPECT_EQ(Page->SGPayments->Cells(1, 6), "ПОДАР.»КАРТОЙ");
    EXPECT_EQ(Page->SGPayments->Cells(1, 2), "A»B»C");

    TypeName(3, "X»Y");
    WritePage();

    EXPECT_TRUE(LogHas("Caption=\"ПОДАР.\tКАРТОЙ\""));
    EXPECT_TRUE(LogHas("Caption=\"X\tY\""));
    // Row 2 holds "A»B»C" in the grid and "A\tB\tC" in the register. Both sides must be compared
    // in the same form, or the name would look changed after each read.
    EXPECT_FALSE(LogHas("CaptionPurpose=67")) << "an unchanged name with tabs is not sent";
    EXPECT_EQ(Register->StoredCaption(225), u"ПОДАР.\tКАРТОЙ");
}

TEST_F(PaymentsPropTest, replaceCharsReplacesEveryCharacterOfTheSetAndKeepsTheLength) {
    struct TCase {
        AnsiString Text;
        std::string_view Chars;
        char Replacement;
        AnsiString Expected;
    };
    // The literals are split after \xBB because a hex escape takes in all hex digits that follow,
    // and b and c are such digits. The last case gives its length explicitly: without it the text
    // would end at the zero byte, and the test could not show that the bytes after it are kept.
    const TCase cases[] = {
        {"a\tb\tc", "\t", '\xBB',
         "a\xBB"
         "b\xBB"
         "c"},
        {"\xBB\xBB", "\xBB", '\t', "\t\t"},
        {"", "\t", '\xBB', ""},
        {"abc", "\t", '\xBB', "abc"},
        {"a-b+c", "-+", '_', "a_b_c"},
        {std::string("a\0b", 3), "\t", '\xBB', std::string("a\0b", 3)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReplaceChars(c.Text, c.Chars, c.Replacement), c.Expected) << c.Text;
}

// Goes through the form's ReadPages and WritePages instead of the page's own methods, so it also
// covers how the exception leaves the form. The flag must survive the failure, otherwise the
// unsent edit would no longer count as a change.
TEST_F(PaymentsPropTest, aReadOnlyNameStopsTheWriteWithItsOwnMessageAndThePageStaysModified) {
    StoreNames();
    Register->SetReadOnly(67, true, true);
    Form->pagesInfo->setCurrentWidget(Form->TSRasresh);
    Form->ReadPages();
    TypeName(2, "Карта");
    ASSERT_TRUE(Page->FModified);
    Register->ClearCallLog();

    QString message;
    try {
        Form->WritePages();
    } catch (const Exception& error) {
        message = error.Message();
    }

    // The number in the message is the grid row, 2, not the purpose 67.
    EXPECT_EQ(message, "Параметр \"Способ расчета 2\" доступен только для чтения.");
    EXPECT_TRUE(Page->FModified);
    CallLines expected = ValueWrite(2, Page->cbPayment2->currentIndex());
    expected += ValueWrite(3, Page->cbPayment3->currentIndex());
    expected += ValueWrite(41, Page->cbPayment4->currentIndex());
    expected += CaptionWrite(67, "Карта");
    // The log ends with the refused SetCaption for purpose 67. Names 5 to 9 and the attribute are
    // not sent after it, and the driver is not asked for its text because the page supplies the
    // message.
    EXPECT_TRUE(CallLogEquals(Log(), expected)) << "nothing after the name, not even ResultDescription";
}

// The counterpart of the read-only case: for another error code the message comes from the driver,
// which is why ResultDescription is the last call in the log.
TEST_F(PaymentsPropTest, otherFailuresOfAChangedNameRaiseTheDriversText) {
    StoreNames();
    ReadPage();
    TypeName(1, "Слишком длинное наименование оплаты");
    Register->FailMember("SetCaption", 1, -3840, "Неверный номер ряда");

    QString message;
    try {
        WritePage();
    } catch (const Exception& error) {
        message = error.Message();
    }

    EXPECT_EQ(message, "Неверный номер ряда");
    EXPECT_EQ(Log().back(), "ResultDescription");

    // With the fault removed, name 1 must be sent again without a further edit. That holds only if
    // the text compared with is updated after a successful SetCaption and not before it.
    Register->ClearFaults();
    WritePage();
    EXPECT_TRUE(LogHas("CaptionPurpose=66")) << "a name the register refused is still to be sent";
}

// A value the list has no item for must survive a read and a write unchanged, although the box
// shows nothing.
TEST_F(PaymentsPropTest, valuesWithoutAnItemShowNoSelectionAndWriteWhatTheTablesSay) {
    struct TCase {
        int Purpose;
        const char* Combo;
        double Stored;
        int ShownIndex;
        int Written;
    };
    // The usage lists have items for 0 to 2, so 3 and -1 show index -1 and are written back as 3
    // and -1. Attribute items stand for 1 to 7: value 7 is at index 6, while 0 and 8 have no item.
    const TCase cases[] = {
        {2, "cbPayment2", 3, -1, 3},      {3, "cbPayment3", 2, 2, 2},       {41, "cbPayment4", -1, -1, -1},
        {322, "cbPaymentMode", 0, -1, 0}, {322, "cbPaymentMode", 8, -1, 8}, {322, "cbPaymentMode", 7, 6, 7},
    };
    for (const TCase& c : cases) {
        Register->SetStoredValue(c.Purpose, c.Stored);

        ReadPage();
        const int shown = Find<QComboBox>(c.Combo)->currentIndex();
        WritePage();

        EXPECT_EQ(shown, c.ShownIndex) << c.Combo << " " << c.Stored;
        const CallLines log = Log();
        // WritePage cleared the log, so the purpose found here belongs to the write and the line
        // after it is the value sent. The ASSERT comes before at + 1 is read, since there is
        // nothing to look at when the purpose was not found.
        const auto at = std::find(log.begin(), log.end(), "ValuePurpose=" + std::to_string(c.Purpose));
        ASSERT_NE(at, log.end());
        EXPECT_EQ(*(at + 1), "Value=" + std::to_string(c.Written)) << c.Combo << " " << c.Stored;
    }
}

TEST_F(PaymentsPropTest, unsupportedUsagesAndAttributeDisableTheirControls) {
    for (int purpose : {2, 3, 41, 322})
        Register->SetValueSupport(purpose, -12);

    ReadPage();

    // WA_ForceDisabled is set on a widget that was itself disabled, whereas isEnabled would also
    // be false for a control that merely has a disabled parent.
    for (const char* name : {"Label2", "cbPayment2", "Label94", "cbPayment3", "Label95", "cbPayment4",
                             "Label1", "cbPaymentMode"})
        EXPECT_TRUE(Find<QWidget>(name)->testAttribute(Qt::WA_ForceDisabled)) << name;
    // The two kinds of list differ when unsupported: a usage falls to its first item, "Способ
    // расчета запрещён", and the attribute is left without a selection.
    EXPECT_EQ(Page->cbPayment2->currentText(), "Способ расчета запрещён");
    EXPECT_EQ(Page->cbPaymentMode->currentIndex(), -1);
}

TEST_F(PaymentsPropTest, theGridShowsOneRowPerNameTheRegisterConfirmed) {
    struct TCase {
        const char* Name;
        std::vector<int> UnsupportedRows;
        int Tag;
        int RowCount;
        bool GridDisabled;
    };
    // Tag is the number of names confirmed, and RowCount is that plus the header, but at least 2:
    // 8 names give 9 rows and no names give 2. The grid is disabled when name 1 is unsupported,
    // even if the other eight are there.
    const TCase cases[] = {
        {"all names", {}, 9, 10, false},
        {"names 1 to 6 only", {7, 8, 9}, 6, 7, false},
        {"name 3 missing", {3}, 8, 9, false},
        {"no name at all", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 2, true},
        {"only the first name missing", {1}, 8, 9, true},
    };
    for (const TCase& c : cases) {
        // A new form and page for each case keep the rows of the last one out of the grid. The
        // register is shared between the cases, so StoreNames must restore support before the rows
        // of this case are refused.
        TfrmWizardDezurar form;
        form.FDriver = Driver;
        auto* page = new TfrmWizard_PaymentsProp(form.TSRasresh, TAlign::alClient, true);
        StoreNames();
        for (int row : c.UnsupportedRows)
            Register->SetCaptionSupport(NamePurposes[row - 1], -3840);
        TRymProgressForm progress(0, page->StepCount());

        page->ReadSettings(progress);

        EXPECT_EQ(page->SGPayments->Tag(), c.Tag) << c.Name;
        EXPECT_EQ(page->SGPayments->RowCount(), c.RowCount) << c.Name;
        EXPECT_EQ(page->SGPayments->testAttribute(Qt::WA_ForceDisabled), c.GridDisabled) << c.Name;
        // An unsupported name still counts as a step, so the progress reaches 13 even when no name
        // can be read.
        EXPECT_EQ(progress.Position(), 13) << c.Name;
        for (int row : c.UnsupportedRows)
            EXPECT_EQ(page->SGPayments->Cells(1, row), "") << c.Name << " row " << row;
    }
}

// Starting after "НАЛ", xy is typed at the caret, Backspace takes y away and Ctrl+Z brings it
// back, which leaves the caret at 3 + 2 = 5. If the grid reloaded the editor after a key, the
// caret and the undo history would be lost.
TEST_F(PaymentsPropTest, typingInsideANameAndUndoingWorkAtTheCaret) {
    StoreNames();
    Register->SetStoredCaption(66, u"НАЛИЧНЫМИ");
    ReadPage();
    QLineEdit* editor = EditName(1);
    editor->setCursorPosition(3);

    QTest::keyClicks(editor, "xy");
    // Taken while the editor is still open: the cell follows each key and does not wait for the
    // editor to close.
    const QString typed = Page->SGPayments->Cells(1, 1);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    WritePage();

    EXPECT_EQ(typed, "НАЛxyИЧНЫМИ");
    EXPECT_EQ(Page->SGPayments->Cells(1, 1), "НАЛxyИЧНЫМИ");
    EXPECT_EQ(editor->cursorPosition(), 5);
    EXPECT_TRUE(LogHas("Caption=\"НАЛxyИЧНЫМИ\""));
}

TEST_F(PaymentsPropTest, theCellEditorTakesNoMoreCharactersThanTheLastNameReadAllows) {
    StoreNames();
    for (int purpose : NamePurposes)
        Register->SetMaxCaptionLength(purpose, 12);
    // Purpose 228 is refused, so 227 is the last name read and its limit of 6 replaces the 12 of
    // the names before it. The limit is kept in the object of header cell (1, 0) and applies to
    // the whole column, so name 1 takes "012345" out of ten digits.
    Register->SetMaxCaptionLength(227, 6);
    Register->SetCaptionSupport(228, -3840);
    ReadPage();

    QLineEdit* editor = EditName(1);
    editor->selectAll();
    QTest::keyClicks(editor, "0123456789");

    EXPECT_EQ(Page->SGPayments->Objects(1, 0), 6);
    EXPECT_EQ(editor->text(), "012345");
    EXPECT_EQ(Page->SGPayments->Cells(1, 1), "012345");
}

// Presses a key in the open cell editor of name 1, "AB" with the caret between the letters, and
// returns the name afterwards; posted events are delivered first.
QString PressInName(TfrmWizardDezurar& Form, bool TabMarkerKey, const std::function<void(QLineEdit*)>& Press,
                    bool* Modified) {
    // The page is not read from the register, so the cell holds just "AB" and the key under test
    // is the one user input.
    auto* page = new TfrmWizard_PaymentsProp(Form.TSRasresh, TAlign::alClient, TabMarkerKey);
    page->SGPayments->SetCells(1, 1, "AB");
    page->SGPayments->SetEditorMode(true);
    QLineEdit* editor = page->SGPayments->InplaceEditor();
    if (!editor) {
        ADD_FAILURE() << "no cell editor";
        return {};
    }
    editor->setCursorPosition(1);

    Press(editor);
    // The result of the key may arrive through a posted event, so both the flag and the cell are
    // read after the queue has been emptied.
    QCoreApplication::processEvents();

    *Modified = page->FModified;
    return page->SGPayments->Cells(1, 1);
}

// Shorthand for the D key with the given modifiers. QTest fills in no native key code, so these
// tests rely on Qt::Key_D being recognised.
QString PressInName(TfrmWizardDezurar& Form, bool TabMarkerKey, Qt::KeyboardModifiers Modifiers,
                    bool* Modified) {
    return PressInName(
        Form, TabMarkerKey, [Modifiers](QLineEdit* Editor) { QTest::keyClick(Editor, Qt::Key_D, Modifiers); },
        Modified);
}

TEST_F(PaymentsPropTest, altDTypesTheTabMarkerWhenThePageAsksForIt) {
    // The first element is converted by hand because a braced list in a range-for needs one type,
    // and Qt::AltModifier alone is an enum value while the combination is a flags object. The
    // keypad modifier must make no difference.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::KeypadModifier}) {
        TfrmWizardDezurar form;
        bool modified = false;

        const QString name = PressInName(form, true, modifiers, &modified);

        EXPECT_EQ(name, "A»B") << modifiers;
        EXPECT_TRUE(modified) << "the typed marker is a change of the page";
    }
}

TEST_F(PaymentsPropTest, otherKeysAndAltDWithoutTheFlagAreNotTheMarkerKey) {
    // An added Shift or Ctrl, Ctrl in place of Alt, and a page created without the flag. The check
    // looks only for the absence of "»", since what such a key otherwise does to the text is left
    // open.
    const std::pair<bool, Qt::KeyboardModifiers> cases[] = {
        {true, Qt::AltModifier | Qt::ShiftModifier},
        {true, Qt::AltModifier | Qt::ControlModifier},
        {true, Qt::ControlModifier},
        {false, Qt::AltModifier},
    };
    for (const auto& [tabMarkerKey, modifiers] : cases) {
        TfrmWizardDezurar form;
        bool modified = false;

        const QString name = PressInName(form, tabMarkerKey, modifiers, &modified);

        EXPECT_FALSE(name.contains(QStringLiteral("»"))) << tabMarkerKey << " " << modifiers;
    }
}

// Qt names a Cyrillic letter key by its capital letter.
constexpr auto KeyCyrillicVe = static_cast<Qt::Key>(u'В');
constexpr auto KeyCyrillicA = static_cast<Qt::Key>(u'А');

// One key press as a Russian layout delivers it: Key and Text carry the Cyrillic letter, and
// NativeVirtualKey tells which physical key it was, 0x44 for D and 0x46 for F.
struct LayoutKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    quint32 NativeVirtualKey;
    const char* Text;
    const char* Name1After;
};

TEST_F(PaymentsPropTest, altDIsThePhysicalKeyOnARussianLayout) {
    // In the first two cases the physical key is the same, and Shift alone decides between the
    // marker and the letter В. The third has plain Alt on another key, so its letter is typed as
    // usual.
    const LayoutKeyCase cases[] = {
        {"Alt with the D key typing в", KeyCyrillicVe, Qt::AltModifier, 0x44, "в", "A»B"},
        {"Alt+Shift with the D key", KeyCyrillicVe, Qt::AltModifier | Qt::ShiftModifier, 0x44, "В", "AВB"},
        {"Alt with the F key typing а", KeyCyrillicA, Qt::AltModifier, 0x46, "а", "AаB"},
    };
    for (const LayoutKeyCase& c : cases) {
        TfrmWizardDezurar form;
        bool modified = false;
        const auto press = [&c](QLineEdit* Editor) {
            // Built by hand because QTest cannot set a native virtual key. The zeros around it are
            // the native scan code and the native modifiers.
            QKeyEvent key(QEvent::KeyPress, c.Key, c.Modifiers, 0, c.NativeVirtualKey, 0,
                          QString::fromUtf8(c.Text));
            QApplication::sendEvent(Editor, &key);
        };

        const QString name = PressInName(form, true, press, &modified);

        EXPECT_EQ(name, QString::fromUtf8(c.Name1After)) << c.Name;
    }
}

TEST_F(PaymentsPropTest, afterWritingTheNamesShowWhatTheRegisterHolds) {
    StoreNames();
    ReadPage();
    TypeName(2, "Grüße");
    TypeName(3, "X»Y");
    TypeName(6, "Café");

    WritePage();

    EXPECT_EQ(Register->StoredCaption(67), u"Gr??e");
    EXPECT_EQ(Register->StoredCaption(225), u"Caf?");
    EXPECT_EQ(Page->SGPayments->Cells(1, 2), "Gr??e");
    EXPECT_EQ(Page->SGPayments->Cells(1, 3), "X»Y");
    EXPECT_EQ(Page->SGPayments->Cells(1, 6), "Caf?");
    // Row 2 is the one to check, as row 6 is sent on each write anyway. If the cell still held
    // "Grüße", it would differ from the stored text and be sent again.
    WritePage();
    EXPECT_FALSE(LogHas("CaptionPurpose=67")) << "the name shown is the name the register holds";
}

TEST_F(PaymentsPropTest, theTabMarkerTypedWithTheEditorClosedReachesTheCell) {
    // The grid can take the keyboard focus only in a window that is shown, with its sheet in
    // front. The key then goes to the grid itself and not to an editor, and the empty cell must
    // end up with the marker alone.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->pagesInfo->setCurrentWidget(Form->TSRasresh);
    Page->SGPayments->setFocus();
    ASSERT_FALSE(Page->SGPayments->EditorMode());

    QTest::keyClick(Page->SGPayments, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();

    EXPECT_EQ(Page->SGPayments->Cells(1, 1), "»");
}

TEST_F(PaymentsPropTest, userChangesMarkThePageAndReadingDoesNot) {
    StoreNames();
    ReadPage();
    EXPECT_FALSE(Page->FModified);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->pagesInfo->setCurrentWidget(Form->TSRasresh);

    // The keys must really move the selection: Down needs an item below the current one and Up an
    // item above, otherwise the index stays and no change is reported.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"usage chosen", [this] { QTest::keyClick(Page->cbPayment3, Qt::Key_Down); }},
        {"attribute chosen", [this] { QTest::keyClick(Page->cbPaymentMode, Qt::Key_Up); }},
        {"name typed", [this] { QTest::keyClick(EditName(5), Qt::Key_X); }},
    };
    for (const auto& [name, change] : changes) {
        // Both are reset for each change, so that one change cannot pass on the strength of the
        // one before.
        Page->FModified = false;
        Form->btnApply->setEnabled(false);

        change();

        EXPECT_TRUE(Page->FModified) << name;
        EXPECT_TRUE(Form->btnApply->isEnabled()) << name;
    }
}

TEST_F(PaymentsPropTest, controlsListsAndGridAreAsDesigned) {
    const std::tuple<const char*, QString, QPoint> labels[] = {
        {"Label2", "Применение способа расчета 1:", {4, 8}},
        {"Label94", "Применение способа расчета 2:", {4, 32}},
        {"Label95", "Применение способа расчета 3:", {4, 56}},
        {"Label1", "Признак сп. расчета по умолч.:", {4, 80}}};
    const std::pair<const char*, QRect> combos[] = {{"cbPayment2", {172, 6, 181, 21}},
                                                    {"cbPayment3", {172, 30, 181, 21}},
                                                    {"cbPayment4", {172, 54, 181, 21}},
                                                    {"cbPaymentMode", {172, 78, 181, 21}}};
    const QStringList usages = {"Способ расчета запрещён", "Контроль отключать нельзя",
                                "Контроль отключать можно"};
    const QStringList attributes = {
        "1 - ПРЕДОПЛАТА 100%",           "2 - ПРЕДОПЛАТА",        "3 - АВАНС",         "4 - ПОЛНЫЙ РАСЧЕТ",
        "5 - ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ", "6 - ПЕРЕДАЧА В КРЕДИТ", "7 - ОПЛАТА КРЕДИТА"};

    for (const auto& [name, text, place] : labels) {
        EXPECT_EQ(Find<QLabel>(name)->text(), text) << name;
        EXPECT_EQ(Find<QLabel>(name)->pos(), place) << name;
        EXPECT_EQ(Find<QLabel>(name)->parentWidget(), Page->Panel3) << name;
    }
    for (const auto& [name, place] : combos) {
        EXPECT_EQ(Find<QComboBox>(name)->geometry(), place) << name;
        EXPECT_FALSE(Find<QComboBox>(name)->isEditable()) << name;
    }
    for (const char* name : {"cbPayment2", "cbPayment3", "cbPayment4"}) {
        QStringList items;
        for (int index = 0; index < Find<QComboBox>(name)->count(); ++index)
            items.append(Find<QComboBox>(name)->itemText(index));
        EXPECT_EQ(items, usages) << name;
    }
    // The item data is the value for the register, one more than the index: "4 - ПОЛНЫЙ РАСЧЕТ" is
    // at index 3 with data 4. The count checked afterwards rules out extra items.
    for (int index = 0; index < attributes.size(); ++index) {
        EXPECT_EQ(Page->cbPaymentMode->itemText(index), attributes[index]);
        EXPECT_EQ(Page->cbPaymentMode->itemData(index).toInt(), index + 1);
    }
    EXPECT_EQ(Page->cbPaymentMode->count(), 7);
    EXPECT_EQ(Page->Panel3->height(), 103);

    const TStringGrid* grid = Find<TStringGrid>("SGPayments");
    EXPECT_EQ(grid->ColCount(), 2);
    // Before a read the grid has its header and one empty row; reading sets the number of rows
    // later.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->ColWidths(0), 180);
    EXPECT_EQ(grid->ColWidths(1), 311);
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(grid->Cells(0, 0), "Сп. расчета в драйвере");
    EXPECT_EQ(grid->Cells(1, 0), "Наименование");
    EXPECT_EQ(grid->Options(),
              goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing);
    EXPECT_EQ(grid->font().family(), "Courier");
    EXPECT_EQ(grid->font().pixelSize(), 11);
    EXPECT_EQ(Page->font().family(), "MS Sans Serif");
}

TEST_F(PaymentsPropTest, theAttributeListDropsDownTwoHundredPixelsWideOrAsWideAsItsLongestText) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->pagesInfo->setCurrentWidget(Form->TSRasresh);
    QComboBox* combo = Page->cbPaymentMode;
    // The list gets its width when it drops down, so it is measured while open and closed again
    // for the next measurement.
    const auto droppedWidth = [combo] {
        combo->showPopup();
        const int width = combo->view()->window()->width();
        const int needed = combo->view()->sizeHintForColumn(0);
        combo->hidePopup();
        return std::pair(width, needed);
    };

    const auto [width, needed] = droppedWidth();
    // Texts of one digit take the content out of play, so the second measurement shows the lower
    // limit of 200 alone.
    for (int index = 0; index < combo->count(); ++index)
        combo->setItemText(index, QString::number(index + 1));
    const auto [shortWidth, shortNeeded] = droppedWidth();

    EXPECT_GE(width, std::max(200, needed));
    EXPECT_LT(shortNeeded, 200);
    EXPECT_EQ(shortWidth, 200) << "the list is wider than the box";
    EXPECT_LT(combo->width(), 200);
}

TEST_F(PaymentsPropTest, theListsKeepTheBottomOfThePageAndTheGridFillsTheRest) {
    Page->resize(491, 350);

    // The page is not shown, so nothing else would apply the new size to its children before the
    // check. The panel keeps its 103 pixels, and the grid gets 350 - 103 = 247.
    Page->layout()->activate();

    EXPECT_EQ(Page->Panel3->geometry(), QRect(0, 247, 491, 103));
    EXPECT_EQ(Page->SGPayments->geometry(), QRect(0, 0, 491, 247));
}

TEST_F(PaymentsPropTest, thePaymentNumbersStayInViewWhenTheGridScrollsSideways) {
    StoreNames();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->pagesInfo->setCurrentWidget(Form->TSRasresh);
    ReadPage();
    TStringGrid* grid = Page->SGPayments;
    grid->setFocus();
    QCoreApplication::processEvents();
    // The columns need 180 + 311 = 491 pixels. In a wider grid nothing would scroll, and the
    // comparison would pass without testing anything.
    ASSERT_LT(grid->width(), grid->ColWidths(0) + grid->ColWidths(1)) << "the names are wider than the grid";
    // The fixed column's cells as they show, short of their right line.
    const auto fixedColumn = [grid] {
        const QRect cells = grid->viewport()->geometry();
        return grid->grab(QRect(cells.topLeft(), QSize(grid->ColWidths(0) - 2, cells.height()))).toImage();
    };
    // The reference picture is taken after the read and the focus change, so a later difference
    // can come only from the moves.
    const QImage before = fixedColumn();
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"a name opened for editing", [this] { EditName(2); }},
        {"scrolled to the far right",
         [grid] { grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum()); }},
    };

    for (const auto& [name, move] : moves) {
        move();
        QCoreApplication::processEvents();

        EXPECT_EQ(fixedColumn(), before) << name;
    }
}

TEST_F(PaymentsPropTest, theTabKeyGoesFromTheGridThroughTheListsInOrder) {
    QStringList visited;
    // The focus chain is a ring, so the walk ends after five names and not at a last widget. It
    // also passes through unnamed inner widgets and controls of other pages, which the condition
    // leaves out.
    for (QWidget* widget = Page->SGPayments; visited.size() < 5; widget = widget->nextInFocusChain())
        if (Page->isAncestorOf(widget) && widget->focusPolicy() & Qt::TabFocus &&
            !widget->objectName().isEmpty())
            visited.append(widget->objectName());

    EXPECT_EQ(visited,
              (QStringList{"SGPayments", "cbPayment2", "cbPayment3", "cbPayment4", "cbPaymentMode"}));
}

TEST_F(PaymentsPropTest, theWizardPutsThePageOnTheSecondTabFillingIt) {
    TModalWatchdog watchdog;
    // Stays -1 if the script does not run, which tells that apart from a sheet without a page. It
    // also guards the geometry check, as two empty rectangles would compare equal.
    int pagesOnSheet = -1;
    QRect placed;
    QRect sheet;
    // Has to be set up before WizardShowImpl, which returns only when the modal window closes. The
    // script stores its findings in the locals and then clicks Cancel, which lets the call return.
    WhenWizardIsIdle([&](QWidget* wizard) {
        auto* tab = wizard->findChild<QWidget*>("TSRasresh");
        const auto pages = tab->findChildren<TfrmWizard_PaymentsProp*>(QString(), Qt::FindDirectChildrenOnly);
        pagesOnSheet = static_cast<int>(pages.size());
        if (!pages.isEmpty()) {
            placed = pages.front()->geometry();
            EXPECT_TRUE(pages.front()->FTabMarkerKey);
        }
        sheet = tab->rect();
        wizard->findChild<QPushButton*>("btnCancel")->click();
    });
    const QFont font;

    WizardShowImpl(false, &font, Driver);

    EXPECT_EQ(pagesOnSheet, 1);
    EXPECT_EQ(placed, sheet);
}

} // namespace
