/*
 * Builds one settings page of the register in code and moves its seventeen settings between the
 * controls and the driver, each under a purpose number that reading and writing share. The
 * constructor creates the controls, connects user changes to ControlChange and ends with
 * FormCreate, which fills the lists that ReadSettings later searches. ReadSettings shows the
 * register's values through quiet setters, so that loading by itself does not count as a change,
 * while ControlChange reports edits to the main form. WriteSettings sends the values back, the
 * password only if it was edited and the exchange speed last.
 */
#include "wizard/Wizard_CommonCS.h"

#include "components/RymIntNumberEdit.h"
#include "components/RymProgressForm.h"
#include "device/DeviceAccessors.h"
#include "platform/DesignFont.h"
#include "platform/ExceptionDisplay.h"
#include "platform/Sleep.h"
#include "platform/automation/Automation.h"
#include "wizard/Wizard_CaptionLeftCheckStyle.h"
#include "wizard/Wizard_ControlOps.h"
#include "wizard/Wizard_Controls.h"
#include "wizard/Wizard_TypedLengthLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Left edge and size of the right-hand column; an edit inside Panel1 is placed from the panel's
// own corner instead.
constexpr int EditorLeft = 247;
constexpr int EditorWidth = 154;
constexpr int EditorHeight = 21;
constexpr int CheckHeight = 16;

// The password-edited flag rides on the password edit, as its tag: 1 once the user changed the text.
constexpr char PasswordEditedTag[] = "Tag";

// The pause after the exchange speed: the register needs it before it answers at the new speed.
constexpr int SpeedChangePause = 500;

// The password length that FormCreate hands to TTypedLengthLimit for the driver's Model. 0, the
// answer for a model not listed, means that no limit is installed.
int PasswordLengthOfModel(int Model) {
    switch (Model) {
    case 101:
        return 8;
    case 104:
    case 105:
    case 108:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// The Create helpers can run this early because the base class is already constructed and they
// read none of this class's members. Keep them that way: a member initialized further down has no
// value yet.
TfrmWizard_CommonCS::TfrmWizard_CommonCS(QWidget* Parent, TAlign Align)
    : TCustomWizardForm(Parent, Align),
      lblAccessPassword(CreateLabel("lblAccessPassword", QStringLiteral("Пароль доступа ККМ:"), 6, 12)),
      edtAccessPassword(new QLineEdit(this)),
      lblArea(CreateLabel("lblArea", QStringLiteral("Сфера применения ККМ:"), 6, 36)),
      cbArea(CreateCombo("cbArea", 32)),
      lblSpeed(CreateLabel("lblSpeed", QStringLiteral("Скорость обмена с ПК:"), 6, 60)),
      cbSpeed(CreateCombo("cbSpeed", 56)),
      lblPrintMethod(CreateLabel("lblPrintMethod", QStringLiteral("Способ печати чека:"), 6, 84)),
      cbPrintMethod(CreateCombo("cbPrintMethod", 80)),
      lblCut(CreateLabel("lblCut", QStringLiteral("Отрезка:"), 6, 108)), cbCut(CreateCombo("cbCut", 104)),
      lblLSpacing(CreateLabel("lblLSpacing", QStringLiteral("Межстрочный интервал:"), 6, 134)),
      Panel1(new QFrame(this)), rmeLSpacing(CreateNumberEdit(Panel1, "rmeLSpacing", 0, 255)),
      lblECRNumber(CreateLabel("lblECRNumber", QStringLiteral("Номер кассы:"), 6, 156)),
      rmeECRNumber(CreateNumberEdit(this, "rmeECRNumber", 1, 9999)),
      chkCompactPrint(CreateCheck("chkCompactPrint", QStringLiteral("Печать сжатым шрифтом"), 6, 182, 235)),
      chkOpenDrawer(CreateCheck("chkOpenDrawer", QStringLiteral("Авт. открытие ящика"), 246, 182, 155)),
      chkPrintItogo(CreateCheck("chkPrintItogo", QStringLiteral("Печать поля \"ИТОГО\" при первой оплате"), 6,
                                206, 235)),
      chkExtendedReport(
          CreateCheck("chkExtendedReport", QStringLiteral("Расширенный Z-отчет"), 246, 206, 155)),
      chkPrintClishe(CreateCheck("chkPrintClishe", QStringLiteral("Печать рекламного текста"), 6, 230, 235)),
      chkIncassation(CreateCheck("chkIncassation", QStringLiteral("Производить инкассацию"), 246, 230, 155)),
      chkPrintOpenSession(CreateCheck("chkPrintOpenSession",
                                      QStringLiteral("Печатать документ открытия смены"), 6, 254, 235)),
      chkPrintHeaderEnd(CreateCheck("chkPrintHeaderEnd",
                                    QStringLiteral("Печатать заголовок документа в конце"), 6, 278, 235)),
      chkPrintZeroRegisters(CreateCheck(
          "chkPrintZeroRegisters", QStringLiteral("Нулевые значения счетчиков в Z-отчёте"), 6, 302, 235)),
      chkSoftDocNum(
          CreateCheck("chkSoftDocNum", QStringLiteral("Программная нумерация документов"), 6, 326, 235)) {
    setObjectName(QStringLiteral("frmWizard_CommonCS"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    resize(403, 351);

    edtAccessPassword->setObjectName(QStringLiteral("edtAccessPassword"));
    edtAccessPassword->setGeometry(EditorLeft, 8, EditorWidth, EditorHeight);
    edtAccessPassword->setEchoMode(QLineEdit::Password);
    // Starts at 0, so that a password nobody touches is not written.
    edtAccessPassword->setProperty(PasswordEditedTag, 0);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    // The edit placed at 0, 0 below therefore appears at 247, 128 on the page.
    Panel1->setGeometry(EditorLeft, 128, 153, 25);
    rmeLSpacing->setGeometry(0, 0, 153, EditorHeight);
    rmeLSpacing->SetValue(0);
    rmeECRNumber->setGeometry(EditorLeft, 152, 153, EditorHeight);
    rmeECRNumber->SetValue(1);

    QWidget* const tabOrder[] = {cbArea,
                                 cbSpeed,
                                 cbPrintMethod,
                                 cbCut,
                                 chkIncassation,
                                 chkPrintItogo,
                                 chkPrintZeroRegisters,
                                 chkPrintClishe,
                                 chkPrintOpenSession,
                                 chkPrintHeaderEnd,
                                 rmeLSpacing,
                                 chkExtendedReport,
                                 edtAccessPassword,
                                 chkCompactPrint,
                                 chkOpenDrawer,
                                 rmeECRNumber,
                                 chkSoftDocNum};
    // Each call links a control to the one before it, so the seventeen entries make sixteen links.
    // The chain follows this array, not the order of creation or the layout.
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);

    // Only the user's changes are changes of the page: these signals never fire for the program's.
    connect(edtAccessPassword, &QLineEdit::textEdited, this,
            [this] { Guarded([&] { ControlChange(edtAccessPassword); }); });
    // Qt emits activated when the user picks an item, even the one already selected, and not for
    // setCurrentIndex. Filling a list or selecting the register's value thus leaves the page
    // unmodified.
    for (QComboBox* combo : {cbArea, cbSpeed, cbPrintMethod, cbCut})
        connect(combo, &QComboBox::activated, this,
                [this, combo] { Guarded([&] { ControlChange(combo); }); });
    for (TRymIntNumberEdit* edit : {rmeLSpacing, rmeECRNumber})
        connect(edit, &TRymIntNumberEdit::OnChange, this,
                [this, edit] { Guarded([&] { ControlChange(edit); }); });
    // The captions stand to the left of the boxes, starting where the labels above them start.
    auto* captionLeft = new TCaptionLeftCheckStyle(this);
    for (QCheckBox* check :
         {chkCompactPrint, chkOpenDrawer, chkPrintItogo, chkExtendedReport, chkPrintClishe, chkIncassation,
          chkPrintOpenSession, chkPrintHeaderEnd, chkPrintZeroRegisters, chkSoftDocNum}) {
        // A widget does not take ownership of the style set on it, so one style object can serve
        // all ten boxes.
        check->setStyle(captionLeft);
        // Unlike toggled, clicked is not emitted by setChecked, so showing the register's value
        // does not come through here.
        connect(check, &QCheckBox::clicked, this, [this, check] { Guarded([&] { ControlChange(check); }); });
    }

    // Comes last because it needs the password edit and the lists to exist.
    FormCreate();
}

QLabel* TfrmWizard_CommonCS::CreateLabel(const char* Name, const QString& Caption, int Left, int Top) {
    return PlaceLabel(this, Name, Caption, {Left, Top});
}

QComboBox* TfrmWizard_CommonCS::CreateCombo(const char* Name, int Top) {
    return PlaceDropDownList(this, Name, {EditorLeft, Top, EditorWidth, EditorHeight});
}

// Parent is a parameter because rmeLSpacing lives in Panel1 and not directly on the page. A
// register value that does not fit between MinValue and MaxValue is handled by SetNumberQuietly,
// which keeps it for writing.
TRymIntNumberEdit* TfrmWizard_CommonCS::CreateNumberEdit(QWidget* Parent, const char* Name, int MinValue,
                                                         int MaxValue) {
    auto* edit = new TRymIntNumberEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    edit->SetSigned(false);
    edit->SetUpDownButtons(true);
    edit->SetEditorEnabled(true);
    edit->SetIncrement(1);
    edit->SetIntDecimals(10);
    edit->SetMinBoundCheck(false);
    edit->SetMaxBoundCheck(false);
    edit->SetMinValue(MinValue);
    edit->SetMaxValue(MaxValue);
    return edit;
}

QCheckBox* TfrmWizard_CommonCS::CreateCheck(const char* Name, const QString& Caption, int Left, int Top,
                                            int Width) {
    auto* check = new QCheckBox(Caption, this);
    check->setObjectName(QLatin1String(Name));
    check->setGeometry(Left, Top, Width, CheckHeight);
    return check;
}

// Asks the driver for its model, so the main form's FDriver has to be usable by the time the page
// is constructed.
void TfrmWizard_CommonCS::FormCreate() {
    if (const int length = PasswordLengthOfModel(GetProperty(GetMainForm()->FDriver, u"Model").ToInt()))
        new TTypedLengthLimit(edtAccessPassword, length);

    // Object and index are equal in this list, which is what lets ReadSettings select by index
    // while WriteSettings writes the object.
    cbPrintMethod->addItem(QStringLiteral("Каждая регистрация"), 0);
    cbPrintMethod->addItem(QStringLiteral("После закрытия"), 1);
    cbCut->addItem(QStringLiteral("Полностью"), 0);
    cbCut->addItem(QStringLiteral("Не полностью"), 1);
    // The register's speed codes: 19200 baud is 9, and no speed has code 5.
    cbSpeed->addItem(QString(), 0);
    // Object and index part here: 19200 baud is item 3 but has code 9. This list therefore has to
    // be read and written by object.
    cbSpeed->addItem(QStringLiteral("4800 бод"), 3);
    cbSpeed->addItem(QStringLiteral("9600 бод"), 4);
    cbSpeed->addItem(QStringLiteral("19200 бод"), 9);
    cbSpeed->addItem(QStringLiteral("38400 бод"), 6);
    cbSpeed->addItem(QStringLiteral("57600 бод"), 7);
    cbSpeed->addItem(QStringLiteral("115200 бод"), 8);
    // Code 3 has no item. A register that holds 3 shows no selection, and 3 is written back until
    // the user picks an item.
    cbArea->addItem(QStringLiteral("Для торговли"), 0);
    cbArea->addItem(QStringLiteral("Для сферы услуг"), 1);
    cbArea->addItem(QStringLiteral("Для отелей и ресторанов"), 2);
    cbArea->addItem(QStringLiteral("Для нефтеторговли"), 4);
}

// Each setting takes one step of the progress. The controls passed along with a purpose are
// disabled by the read when the register lacks that setting, and the setters look at that state,
// so a value has to be read before its control is set.
void TfrmWizard_CommonCS::ReadSettings(TRymProgressForm& Progress) {
    OleVariant& driver = GetMainForm()->FDriver;
    AnsiString password;
    ReadDeviceCaption(121, driver, {lblAccessPassword, edtAccessPassword}, 0, password);
    // Setting the text does not emit textEdited, so the password just read is not marked as
    // edited.
    SetTextQuietly(edtAccessPassword, AnsiToQString(password));
    Progress.StepBy(1);
    // The only list selected by index. A value of 2 lies outside its two items, so it would leave
    // no selection and be kept for writing.
    SelectComboIndex(cbPrintMethod, ReadValue(198, {lblPrintMethod, cbPrintMethod}));
    Progress.StepBy(1);
    ReadCheck(52, chkCompactPrint);
    Progress.StepBy(1);
    ReadCheck(46, chkOpenDrawer);
    Progress.StepBy(1);
    ReadCheck(55, chkIncassation);
    Progress.StepBy(1);
    ReadCheck(213, chkPrintItogo);
    Progress.StepBy(1);
    ReadCheck(214, chkPrintZeroRegisters);
    Progress.StepBy(1);
    ReadComboObject(51, lblCut, cbCut);
    Progress.StepBy(1);
    ReadComboObject(8, lblArea, cbArea);
    Progress.StepBy(1);
    ReadCheck(196, chkPrintHeaderEnd);
    Progress.StepBy(1);
    // The edit's range is 0 to 255. A 300 from the register does not fit, so it is kept beside the
    // edit and written back unless the user changes the number.
    SetNumberQuietly(rmeLSpacing, ReadValue(60, {lblLSpacing, rmeLSpacing}));
    Progress.StepBy(1);
    SetNumberQuietly(rmeECRNumber, ReadValue(0, {lblECRNumber, rmeECRNumber}));
    Progress.StepBy(1);
    ReadCheck(45, chkPrintClishe);
    Progress.StepBy(1);
    ReadCheck(73, chkPrintOpenSession);
    Progress.StepBy(1);
    ReadExtendedReport();
    Progress.StepBy(1);
    ReadCheck(253, chkSoftDocNum);
    Progress.StepBy(1);
    ReadComboObject(34, lblSpeed, cbSpeed);
    Progress.StepBy(1);
}

// Goes through the settings in the order of ReadSettings, with the same seventeen steps. The
// getters prefer a kept value to what the control shows, so a setting the page could not display
// returns to the register unchanged.
void TfrmWizard_CommonCS::WriteSettings(TRymProgressForm& Progress) {
    OleVariant& driver = GetMainForm()->FDriver;
    // An unedited password is not sent, but the step below is still taken, so the progress reaches
    // its full count either way.
    if (edtAccessPassword->property(PasswordEditedTag).toInt() == 1)
        WriteDeviceCaption(121, QStringToAnsi(edtAccessPassword->text()), driver);
    Progress.StepBy(1);
    WriteDeviceValue(198, driver, GetComboObject(cbPrintMethod));
    Progress.StepBy(1);
    WriteCheck(52, chkCompactPrint);
    Progress.StepBy(1);
    WriteCheck(46, chkOpenDrawer);
    Progress.StepBy(1);
    WriteCheck(55, chkIncassation);
    Progress.StepBy(1);
    WriteCheck(213, chkPrintItogo);
    Progress.StepBy(1);
    WriteCheck(214, chkPrintZeroRegisters);
    Progress.StepBy(1);
    WriteDeviceValue(51, driver, GetComboObject(cbCut));
    Progress.StepBy(1);
    WriteDeviceValue(8, driver, GetComboObject(cbArea));
    Progress.StepBy(1);
    WriteCheck(196, chkPrintHeaderEnd);
    Progress.StepBy(1);
    WriteDeviceValue(60, driver, GetNumber(rmeLSpacing));
    Progress.StepBy(1);
    WriteDeviceValue(0, driver, GetNumber(rmeECRNumber));
    Progress.StepBy(1);
    WriteCheck(45, chkPrintClishe);
    Progress.StepBy(1);
    WriteCheck(73, chkPrintOpenSession);
    Progress.StepBy(1);
    WriteCheck(207, chkExtendedReport);
    Progress.StepBy(1);
    WriteCheck(253, chkSoftDocNum);
    Progress.StepBy(1);
    // Has to stay the last setting: one sent right after it would reach the register before it
    // answers at the new speed.
    WriteDeviceValue(34, driver, GetComboObject(cbSpeed));
    Progress.StepBy(1);
    Sleep(SpeedChangePause);
}

// Sender is the control the user changed. Comparing the meta-object tests for exactly QLineEdit,
// where qobject_cast would also accept derived classes; of the controls connected in the
// constructor only the password edit passes.
void TfrmWizard_CommonCS::ControlChange(QObject* Sender) {
    // The number edits are edits too, but not plain ones.
    if (Sender && Sender->metaObject() == &QLineEdit::staticMetaObject)
        edtAccessPassword->setProperty(PasswordEditedTag, 1);
    GetMainForm()->PageModified(this);
}

// Controls names what the read may disable, usually the control together with its label. The
// result is rounded to int, so a 2.5 from the driver becomes 3.
int TfrmWizard_CommonCS::ReadValue(int Purpose, std::initializer_list<QWidget*> Controls) {
    return RoundDeviceValue(ReadDeviceValue(Purpose, GetMainForm()->FDriver, Controls));
}

void TfrmWizard_CommonCS::ReadCheck(int Purpose, QCheckBox* Check) {
    SetCheckedValueQuietly(Check, ReadValue(Purpose, {Check}));
}

// Searches the item objects, not the positions, so it suits lists whose codes have gaps. A value
// that no item has clears the selection and is kept.
void TfrmWizard_CommonCS::ReadComboObject(int Purpose, QLabel* Label, QComboBox* Combo) {
    SelectComboObject(Combo, ReadValue(Purpose, {Label, Combo}));
}

// Unlike ReadCheck, it lets no value above 1 be kept. SetCheckedValueQuietly would tick the box
// for 2 and hold 2 for writing, whereas here 2 gives an unticked box and 3 a ticked one.
void TfrmWizard_CommonCS::ReadExtendedReport() {
    int value = ReadValue(207, {chkExtendedReport});
    // The register may hold other bits here; only the lowest is the switch, and writing it back clears them.
    if (value > 1) {
        // The page now differs from the register although the user did nothing, so it is reported
        // as modified here.
        GetMainForm()->PageModified(this);
        value &= 1;
    }
    SetCheckedValueQuietly(chkExtendedReport, value);
}

// A kept value goes out in place of the box's state: a switch read as 2 is written as 2 until the
// user clicks the box.
void TfrmWizard_CommonCS::WriteCheck(int Purpose, const QCheckBox* Check) {
    WriteDeviceValue(Purpose, GetMainForm()->FDriver, GetCheckedValue(Check));
}
