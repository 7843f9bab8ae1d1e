#pragma once
// Reading and writing one register setting: unsupported settings disable their controls, errors raise.

#include "platform/AnsiString.h"
#include "platform/automation/OleVariant.h"

#include <initializer_list>

class QWidget;

// The value of a numeric setting, or 0 when the register does not have it.
double ReadDeviceValue(int Purpose, OleVariant& Driver, std::initializer_list<QWidget*> Controls,
                       int Column = 0);
// True with Text set when the text setting was read; false when the register does not have it.
bool ReadDeviceCaption(int Purpose, OleVariant& Driver, std::initializer_list<QWidget*> Controls, int Column,
                       AnsiString& Text);
void WriteDeviceValue(int Purpose, OleVariant& Driver, double Value);
void WriteDeviceCaption(int Purpose, const AnsiString& Text, OleVariant& Driver);

// After a successful read: a grid counts the confirmed row and records the column's length limit, an
// edit takes the limit as its maximum length; other controls cause no driver call.
void ApplyCaptionLimit(QWidget* Control, OleVariant& Driver, int Column);
// Whether an unsupported setting disables its controls: not for a grid that already shows a row.
bool ShouldDisable(QWidget* Control);
