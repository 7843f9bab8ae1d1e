/*
 * Moves single settings between the program and the driver. Each transfer puts the purpose first,
 * then calls the driver's method, and only then reads the result properties, because the driver
 * keeps these as shared state between calls. Codes for a missing setting are absorbed, and other
 * failures raise the driver's own description. On reads the first control decides how the outcome
 * shows: a grid's Tag counts its confirmed rows, and a grid with rows is no longer disabled.
 */
#include "device/DeviceAccessors.h"

#include "device/DispatchHelpers.h"
#include "device/ResultCodePolicy.h"
#include "platform/Exception.h"
#include "platform/StringGrid.h"
#include "platform/automation/Automation.h"

#include <QLineEdit>

namespace {

// Reads the driver's description right after the failing call, before anything else is sent.
[[noreturn]] void RaiseDriverError(OleVariant& Driver) {
    throw Exception(QString::fromStdU16String(GetProperty(Driver, u"ResultDescription").ToString()));
}

// An empty list gives null, for which ApplyCaptionLimit does nothing and ShouldDisable answers
// true.
QWidget* FirstOf(std::initializer_list<QWidget*> Controls) {
    return Controls.size() > 0 ? *Controls.begin() : nullptr;
}

// Whether the controls were disabled.
bool DisableIfAllowed(std::initializer_list<QWidget*> Controls) {
    // The first control decides for the whole list; the others are not asked.
    if (!ShouldDisable(FirstOf(Controls)))
        return false;
    for (QWidget* control : Controls)
        if (control)
            control->setEnabled(false);
    return true;
}

// A maximum length of 0 means "no limit" to the driver, as it did to the original edit control.
constexpr int UnlimitedEditLength = 32767;

} // namespace

double ReadDeviceValue(int Purpose, OleVariant& Driver, std::initializer_list<QWidget*> Controls,
                       int Column) {
    PutProperty(Driver, u"ValuePurpose", Purpose);
    const int code = CallCode(Driver, u"GetValue");
    if (code == ResultOk) {
        ApplyCaptionLimit(FirstOf(Controls), Driver, Column);
        return GetProperty(Driver, u"Value").ToDouble();
    }
    if (!IsUnsupportedCode(code))
        RaiseDriverError(Driver);
    // The 0 returned here looks the same as a stored 0; only the disabled controls tell them
    // apart.
    DisableIfAllowed(Controls);
    return 0;
}

bool ReadDeviceCaption(int Purpose, OleVariant& Driver, std::initializer_list<QWidget*> Controls, int Column,
                       AnsiString& Text) {
    PutProperty(Driver, u"CaptionPurpose", Purpose);
    const int code = CallCode(Driver, u"GetCaption");
    if (code == ResultOk) {
        ApplyCaptionLimit(FirstOf(Controls), Driver, Column);
        IDispatch* dispatch = Driver.ToDispatch();
        GetDispPropertyText(dispatch, GetDispID(dispatch, u"Caption"), Text);
        return true;
    }
    // Has to come before the check below, because -3905 is not among the unsupported codes and
    // would raise. Purpose 39 with this code returns false, purpose 66 raises.
    if (code == ResultWrongFormat && IsFormatTolerantCaption(Purpose)) {
        // A grid that already shows rows keeps the caller's text for such a row.
        if (DisableIfAllowed(Controls))
            Text.clear();
        return false;
    }
    if (!IsUnsupportedCode(code))
        RaiseDriverError(Driver);
    // Unlike the branch above, the text is emptied even when a grid stays enabled.
    DisableIfAllowed(Controls);
    Text.clear();
    return false;
}

void WriteDeviceValue(int Purpose, OleVariant& Driver, double Value) {
    PutProperty(Driver, u"ValuePurpose", Purpose);
    PutProperty(Driver, u"Value", Value);
    const int code = CallCode(Driver, u"SetValue");
    // A write to a setting the register lacks is dropped without a sign to the caller.
    if (code != ResultOk && !IsUnsupportedCode(code))
        RaiseDriverError(Driver);
}

void WriteDeviceCaption(int Purpose, const AnsiString& Text, OleVariant& Driver) {
    PutProperty(Driver, u"CaptionPurpose", Purpose);
    PutProperty(Driver, u"Caption", AnsiToWide(Text));
    const int code = CallCode(Driver, u"SetCaption");
    if (code != ResultOk && !IsUnsupportedCode(code))
        RaiseDriverError(Driver);
}

void ApplyCaptionLimit(QWidget* Control, OleVariant& Driver, int Column) {
    if (auto* grid = qobject_cast<TStringGrid*>(Control)) {
        // Only the first column after the fixed ones counts a row, so further columns of the same
        // row do not count it again. With one fixed row and a Tag of 2, this read makes the Tag 3
        // and the row count 4.
        if (Column == grid->FixedCols()) {
            grid->SetTag(grid->Tag() + 1);
            grid->SetRowCount(grid->Tag() + grid->FixedRows());
        }
        // The limit is kept per column in row 0, so the latest successful read of a column
        // replaces the earlier one.
        grid->SetObjects(Column, 0, GetProperty(Driver, u"MaxCaptionLength").ToInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(Control)) {
        const int limit = GetProperty(Driver, u"MaxCaptionLength").ToInt();
        edit->setMaxLength(limit > 0 ? limit : UnlimitedEditLength);
    }
}

bool ShouldDisable(QWidget* Control) {
    const auto* grid = qobject_cast<TStringGrid*>(Control);
    return !grid || grid->Tag() == 0;
}
