/*
 * Creates labels and drop-down lists as children of the given parent, which then owns them, and
 * names and places each one before handing it back.
 */
#include "wizard/Wizard_Controls.h"

#include <QComboBox>
#include <QLabel>

QLabel* PlaceLabel(QWidget* Parent, const char* Name, const QString& Caption, QPoint At) {
    auto* label = new QLabel(Caption, Parent);
    label->setObjectName(QLatin1String(Name));
    label->move(At);
    label->adjustSize();
    return label;
}

QComboBox* PlaceDropDownList(QWidget* Parent, const char* Name, const QRect& Place) {
    auto* combo = new QComboBox(Parent);
    combo->setObjectName(QLatin1String(Name));
    combo->setEditable(false);
    combo->setGeometry(Place);
    return combo;
}
