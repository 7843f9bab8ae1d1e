/*
 * Moves register values into controls and back without losing those a control cannot show. The
 * setters for lists, switches and numbers put the value on the control and then call
 * KeepUnshownValue, which stores or clears the original in a property of that control. The
 * matching getters return the stored value ahead of what is shown. A user change clears it, and
 * from then on the control alone decides.
 */
#include "wizard/Wizard_ControlOps.h"

#include "components/RymIntNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The register's value of a setting that its control cannot show, kept on the control until the
// operator changes it; the second property records that the control reports that change.
constexpr char UnshownValueProperty[] = "UnshownValue";
constexpr char UnshownValueWatchedProperty[] = "UnshownValueWatched";

// An invalid variant means that nothing is kept, which sets that case apart from a kept 0.
std::optional<int> UnshownValue(const QWidget* Control) {
    const QVariant kept = Control->property(UnshownValueProperty);
    return kept.isValid() ? std::optional(kept.toInt()) : std::nullopt;
}

template <class TControl, class TUserChange>
void KeepUnshownValue(TControl* Control, TUserChange UserChange, std::optional<int> Value) {
    // A setting the register lacks has had its control disabled by the read: the 0 it gave stands
    // for no value of the register.
    if (Control->testAttribute(Qt::WA_ForceDisabled))
        Value.reset();
    // Setting an invalid QVariant removes a dynamic property, so a value left from an earlier read
    // goes too.
    Control->setProperty(UnshownValueProperty, Value ? QVariant(*Value) : QVariant());
    if (!Value || Control->property(UnshownValueWatchedProperty).toBool())
        return;
    // One connection lasts for the life of the control; without this mark each further unshown
    // value would add another.
    Control->setProperty(UnshownValueWatchedProperty, true);
    QObject::connect(Control, UserChange, Control,
                     [Control] { Control->setProperty(UnshownValueProperty, QVariant()); });
}

// An Index of -1 clears the selection, and only then is Value kept.
void SelectComboItem(QComboBox* Combo, int Index, int Value) {
    const QSignalBlocker quiet(Combo);
    Combo->setCurrentIndex(Index);
    KeepUnshownValue(Combo, &QComboBox::activated, Index < 0 ? std::optional(Value) : std::nullopt);
}

} // namespace

void SelectComboObject(QComboBox* Combo, int Value) {
    SelectComboItem(Combo, Combo->findData(Value), Value);
}

int GetComboObject(const QComboBox* Combo) {
    if (Combo->count() == 0)
        return 0;
    if (Combo->currentIndex() < 0)
        return UnshownValue(Combo).value_or(Combo->itemData(0).toInt());
    return Combo->itemData(Combo->currentIndex()).toInt();
}

// In a list of two items, 0 and 1 select, while 2 or -1 clears the selection.
void SelectComboIndex(QComboBox* Combo, int Value) {
    SelectComboItem(Combo, Value >= 0 && Value < Combo->count() ? Value : -1, Value);
}

int GetComboIndex(const QComboBox* Combo) {
    if (Combo->currentIndex() < 0)
        return UnshownValue(Combo).value_or(-1);
    return Combo->currentIndex();
}

void SetCheckedQuietly(QCheckBox* Check, bool Checked) {
    SetCheckedValueQuietly(Check, Checked ? 1 : 0);
}

void SetCheckedValueQuietly(QCheckBox* Check, int Value) {
    const QSignalBlocker quiet(Check);
    // A 2 ticks the box and a -1 unticks it; both are kept, since the box alone would give back 1
    // or 0.
    Check->setChecked(Value > 0);
    KeepUnshownValue(Check, &QCheckBox::clicked,
                     Value != 0 && Value != 1 ? std::optional(Value) : std::nullopt);
}

int GetCheckedValue(const QCheckBox* Check) {
    return UnshownValue(Check).value_or(Check->isChecked() ? 1 : 0);
}

// Comparing after the edit has taken the value shows whether it fit, so the bounds need not be
// known here.
void SetNumberQuietly(TRymIntNumberEdit* Edit, int Value) {
    Edit->SetValue(Value);
    KeepUnshownValue(Edit, &TRymIntNumberEdit::OnChange,
                     Edit->Value() != Value ? std::optional(Value) : std::nullopt);
}

int GetNumber(const TRymIntNumberEdit* Edit) {
    return UnshownValue(Edit).value_or(Edit->Value());
}

void SetTextQuietly(QLineEdit* Edit, const QString& Text) {
    const QSignalBlocker quiet(Edit);
    // The program's text is not the operator's input: no validator judges it.
    const QValidator* validator = Edit->validator();
    // Qt does not delete a validator that is replaced, so the same one can be put back.
    Edit->setValidator(nullptr);
    Edit->setText(Text);
    Edit->setValidator(validator);
}

int RoundDeviceValue(double Value) {
    if (std::isnan(Value))
        return 0;
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined; 3e9 gives 2147483647.
    return static_cast<int>(std::clamp(std::round(Value),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
