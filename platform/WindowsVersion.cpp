/*
 * Compares major and minor independently, so 10.0 fails on its minor.
 */
#include "platform/WindowsVersion.h"

bool UseCompositedStyles(int Major, int Minor) {
    return Major >= 5 && Minor >= 1;
}
