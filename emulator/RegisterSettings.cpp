/*
 * Decides whether a numeric setting takes a value: the bounds count as inside, NaN and infinities
 * are refused, and a code list takes whole numbers only, so 1.5 fails against {1, 2}.
 */
#include "emulator/RegisterSettings.h"

#include <algorithm>
#include <cmath>

bool ValueRange::Accepts(double value) const {
    if (!std::isfinite(value))
        return false;
    if (Codes.empty())
        return value >= Min && value <= Max;
    return value == std::trunc(value) &&
           std::find(Codes.begin(), Codes.end(), static_cast<int>(value)) != Codes.end();
}
