/*
 * Lets the operator edit the device's text lines in a grid with one line to a row. ReadSettings
 * fills the rows from consecutive value purposes and WriteSettings sends them back in the same
 * order. The length limit held in the text column's object at row 0 sets both the column width and
 * the editor's maximum. Typing, and the Enter and Delete keys that move whole lines, report the
 * page as modified.
 */
#include "wizard/Wizard_ClisheProp.h"

#include "components/RymProgressForm.h"
#include "device/DeviceAccessors.h"
#include "platform/DesignFont.h"
#include "platform/ExceptionDisplay.h"
#include "platform/StringGrid.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int TextColumn = 1;

// Enter and Delete act only on a plain key with the caret at the start of an unselected editor.
bool CaretAtStartOfEditor(const TStringGrid* Grid) {
    const QLineEdit* editor = Grid->InplaceEditor();
    return Grid->EditorMode() && editor && editor->cursorPosition() == 0 && !editor->hasSelectedText();
}

void PutCaretAtStart(const TStringGrid* Grid) {
    if (Grid->EditorMode())
        Grid->InplaceEditor()->setCursorPosition(0);
}

} // namespace

TfrmWizard_ClisheProp::TfrmWizard_ClisheProp(QWidget* Parent, TAlign Align, int FirstPurpose, int LineCount)
    : TCustomWizardForm(Parent, Align), SGClishe(new TStringGrid(this)), FFirstPurpose(FirstPurpose),
      FLineCount(LineCount) {
    setObjectName(QStringLiteral("frmWizard_ClisheProp"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));

    SGClishe->setObjectName(QStringLiteral("SGClishe"));
    SGClishe->setFont(DesignFont(QStringLiteral("Courier New"), 11));
    SGClishe->SetColCount(2);
    SGClishe->SetRowCount(6);
    SGClishe->SetFixedCols(1);
    SGClishe->SetFixedRows(1);
    SGClishe->SetDefaultRowHeight(18);
    SGClishe->SetColWidths(0, 30);
    SGClishe->SetColWidths(TextColumn, 277);
    SGClishe->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goEditing | goAlwaysShowEditor);
    SGClishe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGClishe->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AlignControl(SGClishe, TAlign::alClient);

    SGClishe->OnGetEditMask = [this](int, int) { Guarded([&] { SGClisheGetEditMask(); }); };
    SGClishe->OnSetEditText = [this](int, int, const QString&) { Guarded([&] { SGClisheSetEditText(); }); };
    SGClishe->OnKeyDown = [this](QKeyEvent* Key, bool& Handled) {
        Guarded([&] { SGClisheKeyDown(Key, Handled); });
    };
}

void TfrmWizard_ClisheProp::ReadSettings(TRymProgressForm& Progress) {
    SGClishe->SetTag(0);
    for (int line = 1; line <= FLineCount; ++line) {
        SGClishe->SetCells(0, line, QString::number(line));
        AnsiString text;
        ReadDeviceCaption(FFirstPurpose + line - 1, GetMainForm()->FDriver, {SGClishe}, TextColumn, text);
        SGClishe->SetCells(TextColumn, line, AnsiToQString(text));
        Progress.StepBy(1);
    }
    // A fixed-pitch font shows exactly one device line in the column.
    const int lineLength = static_cast<int>(SGClishe->Objects(TextColumn, 0));
    const int spaceWidth = QFontMetrics(SGClishe->font()).horizontalAdvance(QLatin1Char(' '));
    // For 36 characters of 7 pixels each, the column becomes 36 * 7 + 4 = 256 pixels wide.
    SGClishe->SetColWidths(TextColumn, lineLength * spaceWidth + 4);
    // An editor already open takes the limit of the last line read, as one opened now would.
    SGClisheGetEditMask();
}

void TfrmWizard_ClisheProp::WriteSettings(TRymProgressForm& Progress) {
    for (int line = 1; line <= FLineCount; ++line) {
        const AnsiString text = QStringToAnsi(SGClishe->Cells(TextColumn, line));
        WriteDeviceCaption(FFirstPurpose + line - 1, text, GetMainForm()->FDriver);
        // Characters the code page lacks went as '?': the line shows what was written.
        SGClishe->SetCells(TextColumn, line, AnsiToQString(text));
        Progress.StepBy(1);
    }
}

void TfrmWizard_ClisheProp::ShiftCellsDown(TStringGrid* Grid, int Col, int Row) {
    // Goes from the bottom up so that each row is copied before it is overwritten; the other way
    // round, the text of Row would fill every row below. The old last row is lost, so the caller
    // makes sure it is empty. With 6 rows and Row 2, the copies are 4 to 5, 3 to 4 and 2 to 3.
    for (int k = Grid->RowCount() - 2; k >= Row; --k) {
        Grid->SetCells(Col, k + 1, Grid->Cells(Col, k));
        Grid->SetObjects(Col, k + 1, Grid->Objects(Col, k));
    }
}

void TfrmWizard_ClisheProp::ShiftCellsUp(TStringGrid* Grid, int Col, int Row) {
    // Goes from the top down for the same reason, overwriting Row. The last row keeps its text,
    // which now stands twice until the caller clears it.
    for (int k = Row; k <= Grid->RowCount() - 2; ++k) {
        Grid->SetCells(Col, k, Grid->Cells(Col, k + 1));
        Grid->SetObjects(Col, k, Grid->Objects(Col, k + 1));
    }
}

void TfrmWizard_ClisheProp::ControlChange() {
    GetMainForm()->PageModified(this);
}

void TfrmWizard_ClisheProp::SGClisheGetEditMask() {
    // No limit recorded yet is 0: none.
    if (TInplaceEdit* editor = SGClishe->InplaceEditor())
        editor->SetMaxLength(static_cast<int>(SGClishe->Objects(TextColumn, 0)));
}

void TfrmWizard_ClisheProp::SGClisheSetEditText() {
    ControlChange();
}

void TfrmWizard_ClisheProp::SGClisheKeyDown(QKeyEvent* Key, bool& Handled) {
    const bool plain = (Key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    const bool enter = Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter;
    const bool del = Key->key() == Qt::Key_Delete;
    // In any other position, or with a modifier held, the key is left unhandled and keeps its
    // usual meaning in the editor.
    if (!plain || !(enter || del) || !CaretAtStartOfEditor(SGClishe))
        return;
    const int col = SGClishe->Col();
    const int row = SGClishe->Row();
    // On this row neither shift loop runs and the row is already empty when it gets cleared, so
    // nothing changes and the page is not reported as modified.
    const int lastRow = SGClishe->RowCount() - 1;
    if (enter) {
        // Inserting a line pushes the last one out, so Enter is refused while that one holds text.
        if (!SGClishe->Cells(col, lastRow).isEmpty())
            return;
        ShiftCellsDown(SGClishe, col, row);
        SGClishe->SetCells(col, row, QString());
    } else {
        // Delete closes up only an empty line. On a line with text it is left to the editor, which
        // removes a character.
        if (!SGClishe->Cells(col, row).isEmpty())
            return;
        ShiftCellsUp(SGClishe, col, row);
        SGClishe->SetCells(col, lastRow, QString());
    }
    // With the caret back at the start, the next Enter or Delete passes the same check, so the key
    // can be pressed repeatedly.
    PutCaretAtStart(SGClishe);
    Handled = true;
    // The grid does not report text the program puts into its cells; the moved lines must be written.
    if (row < lastRow)
        ControlChange();
}
