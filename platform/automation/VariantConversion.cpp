/*
 * Turns a failed variant conversion into an EVariantError that names both types.
 */
#include "platform/automation/VariantConversion.h"

#include "platform/Exception.h"

void RaiseConversionError(VarType from, const char* to) {
    // Indexed by the VarType value, so the order must follow the enum.
    static const char* const names[] = {"Empty",  "Boolean",  "Integer", "Double",
                                        "String", "Dispatch", "String"};
    throw EVariantError(QStringLiteral("Invalid variant type conversion from %1 to %2")
                            .arg(QLatin1String(names[static_cast<int>(from)]), QLatin1String(to)));
}
