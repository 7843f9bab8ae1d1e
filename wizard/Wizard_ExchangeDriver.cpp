/*
 * Turns driver failures into exceptions: CallChecked runs a method and, for any result but 0,
 * raises the text the driver then gives in ResultDescription.
 */
#include "wizard/Wizard_ExchangeDriver.h"

#include "platform/Exception.h"
#include "platform/automation/Automation.h"

void RaiseResultDescription(const OleVariant& Driver) {
    throw Exception(QString::fromStdU16String(GetProperty(Driver, u"ResultDescription").ToString()));
}

void CallChecked(const OleVariant& Driver, std::u16string_view Method) {
    if (CallCode(Driver, Method) != 0)
        RaiseResultDescription(Driver);
}

AnsiString GetAnsiProperty(const OleVariant& Driver, std::u16string_view Member) {
    return WideToAnsiString(GetProperty(Driver, Member).ToString());
}
