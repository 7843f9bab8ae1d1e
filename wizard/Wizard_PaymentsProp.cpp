/*
 * Shows and edits the names of nine payment types, three usage lists and a default attribute,
 * exchanging them with the driver object held by the main window. ReadSettings fills the controls
 * and WriteSettings sends them back, both in the same order and with one progress step per
 * setting. A user's edit reaches ControlChange, which marks the page so that the main window's
 * next WritePages includes it. Names travel as code-page text in which a tab is shown in the grid
 * as a visible marker and turned back into a tab on writing. Failures leave as exceptions, which
 * the main window's read and write loops rely on.
 */
#include "wizard/Wizard_PaymentsProp.h"

#include "components/RymProgressForm.h"
#include "device/DeviceAccessors.h"
#include "platform/DesignFont.h"
#include "platform/Exception.h"
#include "platform/ExceptionDisplay.h"
#include "platform/LatinKey.h"
#include "platform/StringGrid.h"
#include "platform/automation/Automation.h"
#include "wizard/Wizard_ControlOps.h"
#include "wizard/Wizard_Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int NameColumn = 1;
// Nine names, the three usage lists and the default attribute make the 13 steps that StepCount
// returns; a change here has to be matched there.
constexpr int PaymentTypeCount = 9;
// Must not exceed the size of FSavedNames, which is indexed by Row - 1 for these rows.
constexpr int ComparedNameCount = 4;
// The driver's code for a parameter that may be read but not written.
constexpr int ResultReadOnly = -4056;

// Tabs in a name show as this character: code 187 of the code page, "»" in 1251.
constexpr char TabMarker = '\xBB';

int NamePurpose(int Row) {
    // The codes fall in two separate runs: rows 1 to 3 give 66 to 68, and rows 4 to 9 give 223 to
    // 228.
    return Row <= 3 ? Row + 65 : Row + 219;
}

// The physical D key with Alt, on any keyboard layout.
bool IsAltD(const QKeyEvent* Key) {
    // Other flags, such as the keypad one, are masked out first, so the comparison demands Alt
    // without Shift or Ctrl and ignores the rest.
    const Qt::KeyboardModifiers modifiers =
        Key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return modifiers == Qt::AltModifier && IsLatinLetterKey(*Key, 'D');
}

} // namespace

AnsiString ReplaceChars(const AnsiString& Text, std::string_view Chars, char Replacement) {
    AnsiString result = Text;
    for (char& c : result)
        if (Chars.find(c) != std::string_view::npos)
            c = Replacement;
    return result;
}

// Members are initialised in the order the header declares them, not the order written here.
// Panel3 has to stay declared before the labels and lists, because CreateLabel and CreateCombo
// place them on it.
TfrmWizard_PaymentsProp::TfrmWizard_PaymentsProp(QWidget* Parent, TAlign Align, bool TabMarkerKey)
    : TCustomWizardForm(Parent, Align), SGPayments(new TStringGrid(this)), Panel3(new QFrame(this)),
      Label2(CreateLabel("Label2", QStringLiteral("Применение способа расчета 1:"), 8)),
      cbPayment2(CreateCombo("cbPayment2", 6)),
      Label94(CreateLabel("Label94", QStringLiteral("Применение способа расчета 2:"), 32)),
      cbPayment3(CreateCombo("cbPayment3", 30)),
      Label95(CreateLabel("Label95", QStringLiteral("Применение способа расчета 3:"), 56)),
      cbPayment4(CreateCombo("cbPayment4", 54)),
      Label1(CreateLabel("Label1", QStringLiteral("Признак сп. расчета по умолч.:"), 80)),
      cbPaymentMode(CreateCombo("cbPaymentMode", 78)), FTabMarkerKey(TabMarkerKey) {
    setObjectName(QStringLiteral("frmWizard_PaymentsProp"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));

    SGPayments->setObjectName(QStringLiteral("SGPayments"));
    SGPayments->setFont(DesignFont(QStringLiteral("Courier"), 11));
    SGPayments->SetColCount(2);
    SGPayments->SetRowCount(2);
    SGPayments->SetFixedCols(1);
    SGPayments->SetFixedRows(1);
    SGPayments->SetColWidths(0, 180);
    SGPayments->SetColWidths(NameColumn, 311);
    SGPayments->SetDefaultRowHeight(18);
    SGPayments->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                           goEditing);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::NoFrame);
    Panel3->setFixedHeight(103);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SGPayments);
    layout->addWidget(Panel3);

    setTabOrder(SGPayments, cbPayment2);
    setTabOrder(cbPayment2, cbPayment3);
    setTabOrder(cbPayment3, cbPayment4);
    setTabOrder(cbPayment4, cbPaymentMode);

    // Only the user's choices are changes of the page: activated never fires for the program's.
    for (QComboBox* combo : {cbPayment2, cbPayment3, cbPayment4, cbPaymentMode})
        connect(combo, &QComboBox::activated, this, [this] { Guarded([&] { ControlChange(); }); });
    SGPayments->OnGetEditMask = [this](int, int) { Guarded([&] { SGPaymentsGetEditMask(); }); };
    SGPayments->OnSetEditText = [this](int, int, const QString&) {
        Guarded([&] { SGPaymentsSetEditText(); });
    };
    SGPayments->OnKeyDown = [this](QKeyEvent* Key, bool& Handled) {
        Guarded([&] { SGPaymentsKeyDown(Key, Handled); });
    };

    FormCreate();
}

QLabel* TfrmWizard_PaymentsProp::CreateLabel(const char* Name, const QString& Caption, int Top) {
    return PlaceLabel(Panel3, Name, Caption, {4, Top});
}

QComboBox* TfrmWizard_PaymentsProp::CreateCombo(const char* Name, int Top) {
    return PlaceDropDownList(Panel3, Name, {172, Top, 181, 21});
}

void TfrmWizard_PaymentsProp::FormCreate() {
    // The position in this list is the value exchanged with the driver, 0 to 2, so reordering the
    // texts would change the meaning of stored settings. The other two lists copy the items to
    // keep the same numbering.
    cbPayment2->addItems({QStringLiteral("Способ расчета запрещён"),
                          QStringLiteral("Контроль отключать нельзя"),
                          QStringLiteral("Контроль отключать можно")});
    for (QComboBox* copy : {cbPayment3, cbPayment4})
        for (int index = 0; index < cbPayment2->count(); ++index)
            copy->addItem(cbPayment2->itemText(index));
    SGPayments->SetCells(0, 0, QStringLiteral("Сп. расчета в драйвере"));
    SGPayments->SetCells(NameColumn, 0, QStringLiteral("Наименование"));
    // The codes of the payment-method attribute of the fiscal data format.
    const QString attributes[] = {QStringLiteral("1 - ПРЕДОПЛАТА 100%"),
                                  QStringLiteral("2 - ПРЕДОПЛАТА"),
                                  QStringLiteral("3 - АВАНС"),
                                  QStringLiteral("4 - ПОЛНЫЙ РАСЧЕТ"),
                                  QStringLiteral("5 - ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ"),
                                  QStringLiteral("6 - ПЕРЕДАЧА В КРЕДИТ"),
                                  QStringLiteral("7 - ОПЛАТА КРЕДИТА")};
    // Position and code differ by one here (item 0 carries code 1), so the code is attached to the
    // item, and this list is read and written by its object instead of its index.
    for (int code = 1; code <= 7; ++code)
        cbPaymentMode->addItem(attributes[code - 1], code);
    // The dropped-down list, frame included, is wider than the box; a longer text widens it further.
    cbPaymentMode->view()->window()->setMinimumWidth(200);
}

void TfrmWizard_PaymentsProp::ReadSettings(TRymProgressForm& Progress) {
    OleVariant& driver = GetMainForm()->FDriver;
    SelectComboIndex(cbPayment2, RoundDeviceValue(ReadDeviceValue(2, driver, {Label2, cbPayment2})));
    Progress.StepBy(1);
    SelectComboIndex(cbPayment3, RoundDeviceValue(ReadDeviceValue(3, driver, {Label94, cbPayment3})));
    Progress.StepBy(1);
    SelectComboIndex(cbPayment4, RoundDeviceValue(ReadDeviceValue(41, driver, {Label95, cbPayment4})));
    Progress.StepBy(1);
    SGPayments->SetTag(0);
    for (int row = 1; row <= PaymentTypeCount; ++row) {
        ReadName(row);
        Progress.StepBy(1);
    }
    SelectComboObject(cbPaymentMode, RoundDeviceValue(ReadDeviceValue(322, driver, {Label1, cbPaymentMode})));
    Progress.StepBy(1);
}

// An exception part way leaves the earlier settings written and FModified still set, since
// WritePages clears it only after this returns. The next write therefore repeats the whole page,
// except for names in rows 1 to 4 that already went through and now equal their saved copy.
void TfrmWizard_PaymentsProp::WriteSettings(TRymProgressForm& Progress) {
    OleVariant& driver = GetMainForm()->FDriver;
    WriteDeviceValue(2, driver, GetComboIndex(cbPayment2));
    Progress.StepBy(1);
    WriteDeviceValue(3, driver, GetComboIndex(cbPayment3));
    Progress.StepBy(1);
    WriteDeviceValue(41, driver, GetComboIndex(cbPayment4));
    Progress.StepBy(1);
    for (int row = 1; row <= PaymentTypeCount; ++row) {
        // The comparison lets a read-only name that nobody edited pass without an error, because
        // it is never sent.
        if (row <= ComparedNameCount)
            WriteNameIfChanged(row, NamePurpose(row));
        else
            WriteAlways(row);
        Progress.StepBy(1);
    }
    WriteDeviceValue(322, driver, GetComboObject(cbPaymentMode));
    Progress.StepBy(1);
}

void TfrmWizard_PaymentsProp::ControlChange() {
    // The page passes itself and not the control that changed: the base PageModified ignores
    // senders that are not wizard pages.
    GetMainForm()->PageModified(this);
}

void TfrmWizard_PaymentsProp::ReadName(int Row) {
    SGPayments->SetCells(0, Row, QString::number(Row));
    AnsiString name;
    ReadDeviceCaption(NamePurpose(Row), GetMainForm()->FDriver, {SGPayments}, NameColumn, name);
    // The saved copy is taken from the cell after the conversion, so that later comparisons are
    // between like texts. A name read as A, tab, B is shown and saved with the marker in the
    // middle; saving the raw text would make the untouched row look edited.
    ShowName(Row, name);
    if (Row <= ComparedNameCount)
        FSavedNames[Row - 1] = SGPayments->Cells(NameColumn, Row);
}

void TfrmWizard_PaymentsProp::WriteNameIfChanged(int Row, int Purpose) {
    if (SGPayments->Cells(NameColumn, Row) == FSavedNames[Row - 1])
        return;
    OleVariant& driver = GetMainForm()->FDriver;
    const AnsiString name = NameForDevice(Row);
    // SetCaption takes no arguments and works on the properties as they stand, so both the purpose
    // and the text must be set before the call.
    PutProperty(driver, u"CaptionPurpose", Purpose);
    PutProperty(driver, u"Caption", AnsiToWide(name));
    const int code = CallCode(driver, u"SetCaption");
    // Both throws come before the saved copy is updated. The cell thus still differs from it, and
    // the next write tries this name again.
    if (code == ResultReadOnly)
        throw Exception(
            QStringLiteral("Параметр \"Способ расчета %1\" доступен только для чтения.").arg(Row));
    if (code != 0)
        throw Exception(QString::fromStdU16String(GetProperty(driver, u"ResultDescription").ToString()));
    // Showing comes before saving because the trip through the code page may have altered the
    // text; the copy has to match what the cell ends up with, or the row would count as changed on
    // every write.
    ShowName(Row, name);
    // What the register now holds is what the next write compares with.
    FSavedNames[Row - 1] = SGPayments->Cells(NameColumn, Row);
}

// Rows 5 to 9 have no slot in FSavedNames, so there is nothing to compare with and nothing to
// update afterwards.
void TfrmWizard_PaymentsProp::WriteAlways(int Row) {
    const AnsiString name = NameForDevice(Row);
    WriteDeviceCaption(NamePurpose(Row), name, GetMainForm()->FDriver);
    ShowName(Row, name);
}

// Each marker in the cell becomes a tab, whether it came from the register or was typed.
AnsiString TfrmWizard_PaymentsProp::NameForDevice(int Row) const {
    return ReplaceChars(QStringToAnsi(SGPayments->Cells(NameColumn, Row)), std::string_view(&TabMarker, 1),
                        '\t');
}

// Characters the code page lacks are read and written as '?': the cell shows what the register holds.
void TfrmWizard_PaymentsProp::ShowName(int Row, const AnsiString& Name) {
    SGPayments->SetCells(NameColumn, Row, AnsiToQString(ReplaceChars(Name, "\t", TabMarker)));
}

// Supplies no mask; the event is used as the moment to limit the editor's length. One limit serves
// all rows and is kept in the object slot of the name column's header cell.
void TfrmWizard_PaymentsProp::SGPaymentsGetEditMask() {
    // No name read yet is 0: no limit.
    if (TInplaceEdit* editor = SGPayments->InplaceEditor())
        editor->SetMaxLength(static_cast<int>(SGPayments->Objects(NameColumn, 0)));
}

void TfrmWizard_PaymentsProp::SGPaymentsSetEditText() {
    ControlChange();
}

// Leaving early without touching Handled lets the grid process the key as usual; setting it at the
// end keeps the D itself from being processed as well.
void TfrmWizard_PaymentsProp::SGPaymentsKeyDown(QKeyEvent* Key, bool& Handled) {
    if (!FTabMarkerKey || !IsAltD(Key))
        return;
    // Posted like a typed character, so it takes the way a key the user typed takes.
    QWidget* receiver =
        SGPayments->InplaceEditor() ? static_cast<QWidget*>(SGPayments->InplaceEditor()) : SGPayments;
    const QString marker = AnsiToQString(std::string_view(&TabMarker, 1));
    // The event queue takes ownership of the posted event, hence the bare new. It carries no Alt,
    // so IsAltD rejects it if it comes through this handler again.
    QApplication::postEvent(receiver,
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_guillemotright, Qt::NoModifier, marker));
    Handled = true;
}
