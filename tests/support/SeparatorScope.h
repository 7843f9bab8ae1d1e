#pragma once
// Sets the process's decimal separator for one test and restores the one it had.

#include "platform/NumberFormat.h"

class SeparatorScope final {
public:
    explicit SeparatorScope(char separator) : FSaved(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(FSaved); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char FSaved;
};
