/*
 * Every call follows one pattern: the purpose goes into a property first, for a write also the
 * value or text, and only then is the method called, because the methods are called without
 * arguments.
 */
#pragma once
// One setting read or written through the automation layer, as the wizard's accessors talk to a driver.

#include "platform/automation/Automation.h"

#include <QString>

// Returns the method's code, not the number read; the caller fetches that from the Value property
// afterwards, as ReadCaption's callers do from Caption.
inline int ReadValue(const OleVariant& driver, int purpose) {
    PutProperty(driver, u"ValuePurpose", purpose);
    return CallCode(driver, u"GetValue");
}

inline int WriteValue(const OleVariant& driver, int purpose, double value) {
    PutProperty(driver, u"ValuePurpose", purpose);
    PutProperty(driver, u"Value", value);
    return CallCode(driver, u"SetValue");
}

inline int ReadCaption(const OleVariant& driver, int purpose) {
    PutProperty(driver, u"CaptionPurpose", purpose);
    return CallCode(driver, u"GetCaption");
}

inline int WriteCaption(const OleVariant& driver, int purpose, const WideString& text) {
    PutProperty(driver, u"CaptionPurpose", purpose);
    PutProperty(driver, u"Caption", text);
    return CallCode(driver, u"SetCaption");
}

inline QString Text(const OleVariant& driver, std::u16string_view member) {
    return QString::fromStdU16String(GetProperty(driver, member).ToString());
}
