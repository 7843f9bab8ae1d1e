#pragma once
// The failure of a variant conversion, worded alike on every system.

#include "platform/automation/OleVariant.h"

[[noreturn]] void RaiseConversionError(VarType from, const char* to);
