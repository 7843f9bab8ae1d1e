#pragma once
// Placing a page's labels and drop-down lists where the page's layout puts them.

#include <QPoint>
#include <QRect>

class QComboBox;
class QLabel;
class QString;
class QWidget;

// A label sized to its caption, its top-left corner at At.
QLabel* PlaceLabel(QWidget* Parent, const char* Name, const QString& Caption, QPoint At);
// A drop-down list without free text.
QComboBox* PlaceDropDownList(QWidget* Parent, const char* Name, const QRect& Place);
