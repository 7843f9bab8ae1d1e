#pragma once
// Setting a page's controls from the program without reporting a change to the page. A value read
// from the register that a control cannot show (no item has it, it lies outside the edit's bounds, a
// switch that is neither 0 nor 1) is kept with the control and given back unchanged for writing, until
// the operator changes that control.

class QCheckBox;
class QComboBox;
class QLineEdit;
class QString;
class TRymIntNumberEdit;

// Selects the first item whose object (item data) is Value; no item has it: no selection.
void SelectComboObject(QComboBox* Combo, int Value);
// The object of the selected item; with no selection the value kept, else the first item's object;
// 0 for an empty list.
int GetComboObject(const QComboBox* Combo);
// Selects the item at index Value; no such item: no selection.
void SelectComboIndex(QComboBox* Combo, int Value);
// The index of the selected item; with no selection the value kept, else -1.
int GetComboIndex(const QComboBox* Combo);

void SetCheckedQuietly(QCheckBox* Check, bool Checked);
// Checked when Value is greater than 0.
void SetCheckedValueQuietly(QCheckBox* Check, int Value);
// 1 when checked, 0 when not, or the value kept.
int GetCheckedValue(const QCheckBox* Check);

// Value clamped into the edit's bounds.
void SetNumberQuietly(TRymIntNumberEdit* Edit, int Value);
// The edit's value, or the value kept.
int GetNumber(const TRymIntNumberEdit* Edit);

void SetTextQuietly(QLineEdit* Edit, const QString& Text);

// A device value rounded to the nearest whole number (halves away from zero), kept within int;
// not-a-number gives 0.
int RoundDeviceValue(double Value);
