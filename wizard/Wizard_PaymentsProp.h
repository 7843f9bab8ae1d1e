#pragma once
// The "Оплата" page: the names of the nine payment types, the usage of three payment methods and the
// default payment-method attribute.

#include "platform/AnsiString.h"
#include "wizard/Wizard_Routines.h"

#include <array>
#include <string_view>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class TStringGrid;

// Text with every character of Chars replaced by Replacement; the length stays.
AnsiString ReplaceChars(const AnsiString& Text, std::string_view Chars, char Replacement);

class TfrmWizard_PaymentsProp final : public TCustomWizardForm {
    Q_OBJECT
public:
    // TabMarkerKey: Alt+D in the grid types the tab marker.
    TfrmWizard_PaymentsProp(QWidget* Parent, TAlign Align, bool TabMarkerKey);

    void ReadSettings(TRymProgressForm& Progress) override;
    void WriteSettings(TRymProgressForm& Progress) override;
    int StepCount() const override { return 13; }

    void ControlChange();

    TStringGrid* SGPayments;
    QFrame* Panel3;
    QLabel* Label2;
    QComboBox* cbPayment2;
    QLabel* Label94;
    QComboBox* cbPayment3;
    QLabel* Label95;
    QComboBox* cbPayment4;
    QLabel* Label1;
    QComboBox* cbPaymentMode;

    bool FTabMarkerKey;
    // The names of rows 1 to 4 (at 0 to 3) as the register holds them: as last read, or as last written.
    std::array<QString, 4> FSavedNames;

private:
    void FormCreate();
    QLabel* CreateLabel(const char* Name, const QString& Caption, int Top);
    QComboBox* CreateCombo(const char* Name, int Top);

    void ReadName(int Row);
    // Writes the name of rows 1 to 4 only when the user changed it; a read-only name is an error.
    void WriteNameIfChanged(int Row, int Purpose);
    // Writes the name of rows 5 to 9, changed or not.
    void WriteAlways(int Row);
    // The cell's name as the register takes it, tab markers turned back into tabs.
    AnsiString NameForDevice(int Row) const;
    // Shows a name as the register holds it, tabs as markers.
    void ShowName(int Row, const AnsiString& Name);

    void SGPaymentsGetEditMask();
    void SGPaymentsSetEditText();
    void SGPaymentsKeyDown(QKeyEvent* Key, bool& Handled);
};
