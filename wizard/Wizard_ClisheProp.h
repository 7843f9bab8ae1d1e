#pragma once
// The "Клише/реклама" page: consecutive text lines of the register (receipt header and advertisement)
// as a numbered one-column list, with insertion and removal of empty lines.

#include "wizard/Wizard_Routines.h"

class QKeyEvent;
class TStringGrid;

class TfrmWizard_ClisheProp final : public TCustomWizardForm {
    Q_OBJECT
public:
    TfrmWizard_ClisheProp(QWidget* Parent, TAlign Align, int FirstPurpose, int LineCount);

    void ReadSettings(TRymProgressForm& Progress) override;
    void WriteSettings(TRymProgressForm& Progress) override;
    int StepCount() const override { return FLineCount; }

    // Move the text and object of column Col one row down (up) from row Row to the last row; the
    // row left behind keeps its content for the caller to empty.
    static void ShiftCellsDown(TStringGrid* Grid, int Col, int Row);
    static void ShiftCellsUp(TStringGrid* Grid, int Col, int Row);

    TStringGrid* SGClishe;

private:
    void ControlChange();
    void SGClisheGetEditMask();
    void SGClisheSetEditText();
    void SGClisheKeyDown(QKeyEvent* Key, bool& Handled);

    int FFirstPurpose;
    int FLineCount;
};
