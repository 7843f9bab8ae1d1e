#include "wizard/Wizard_ControlOps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

void SelectComboObject(QComboBox* Combo, int Value) {
    const QSignalBlocker quiet(Combo);
    Combo->setCurrentIndex(Combo->findData(Value));
}

int GetComboObject(const QComboBox* Combo) {
    if (Combo->count() == 0)
        return 0;
    return Combo->itemData(Combo->currentIndex() >= 0 ? Combo->currentIndex() : 0).toInt();
}

void SetCheckedQuietly(QCheckBox* Check, bool Checked) {
    const QSignalBlocker quiet(Check);
    Check->setChecked(Checked);
}

void SetTextQuietly(QLineEdit* Edit, const QString& Text) {
    const QSignalBlocker quiet(Edit);
    Edit->setText(Text);
}

int RoundDeviceValue(double Value) {
    if (std::isnan(Value))
        return 0;
    return static_cast<int>(std::clamp(std::round(Value),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
