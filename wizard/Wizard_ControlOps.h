#pragma once
// Setting a page's controls from the program without reporting a change to the page.

class QCheckBox;
class QComboBox;
class QLineEdit;
class QString;

// Selects the first item whose object (item data) is Value; no item has it: no selection.
void SelectComboObject(QComboBox* Combo, int Value);
// The object of the selected item; of the first item when none is selected; 0 for an empty list.
int GetComboObject(const QComboBox* Combo);
void SetCheckedQuietly(QCheckBox* Check, bool Checked);
void SetTextQuietly(QLineEdit* Edit, const QString& Text);

// A device value rounded to the nearest whole number (halves away from zero), kept within int;
// not-a-number gives 0.
int RoundDeviceValue(double Value);
