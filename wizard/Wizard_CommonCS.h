/*
 * Holds the controls of one settings page and the calls that exchange them with the register. Once
 * constructed, the page has its lists filled; ReadSettings then loads the register's values, user
 * edits pass through ControlChange, and WriteSettings sends the values back. The controls are
 * children of the page or of Panel1, so Qt deletes them with it and these pointers own nothing.
 */
#pragma once
// The "Основные" page: the register's access password, four list choices, two numbers and ten switches.

#include "wizard/Wizard_Routines.h"

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class TRymIntNumberEdit;

class TfrmWizard_CommonCS final : public TCustomWizardForm {
    Q_OBJECT
public:
    TfrmWizard_CommonCS(QWidget* Parent, TAlign Align);

    void ReadSettings(TRymProgressForm& Progress) override;
    void WriteSettings(TRymProgressForm& Progress) override;
    // Has to equal the number of StepBy calls in ReadSettings and in WriteSettings, so a new
    // setting raises all three.
    int StepCount() const override { return 17; }

    // Shared change handler of every editable control; the password edit also records that it was edited.
    void ControlChange(QObject* Sender);

    QLabel* lblAccessPassword;
    QLineEdit* edtAccessPassword;
    QLabel* lblArea;
    QComboBox* cbArea;
    QLabel* lblSpeed;
    QComboBox* cbSpeed;
    QLabel* lblPrintMethod;
    QComboBox* cbPrintMethod;
    QLabel* lblCut;
    QComboBox* cbCut;
    QLabel* lblLSpacing;
    // Has to stay declared before rmeLSpacing: members are initialized in this order, and the edit
    // takes the panel as its parent.
    QFrame* Panel1;
    TRymIntNumberEdit* rmeLSpacing;
    QLabel* lblECRNumber;
    TRymIntNumberEdit* rmeECRNumber;
    QCheckBox* chkCompactPrint;
    QCheckBox* chkOpenDrawer;
    QCheckBox* chkPrintItogo;
    QCheckBox* chkExtendedReport;
    QCheckBox* chkPrintClishe;
    QCheckBox* chkIncassation;
    QCheckBox* chkPrintOpenSession;
    QCheckBox* chkPrintHeaderEnd;
    QCheckBox* chkPrintZeroRegisters;
    QCheckBox* chkSoftDocNum;

private:
    void FormCreate();
    QLabel* CreateLabel(const char* Name, const QString& Caption, int Left, int Top);
    QComboBox* CreateCombo(const char* Name, int Top);
    TRymIntNumberEdit* CreateNumberEdit(QWidget* Parent, const char* Name, int MinValue, int MaxValue);
    QCheckBox* CreateCheck(const char* Name, const QString& Caption, int Left, int Top, int Width);

    int ReadValue(int Purpose, std::initializer_list<QWidget*> Controls);
    void ReadCheck(int Purpose, QCheckBox* Check);
    void ReadComboObject(int Purpose, QLabel* Label, QComboBox* Combo);
    void ReadExtendedReport();
    void WriteCheck(int Purpose, const QCheckBox* Check);
};
