#pragma once
// The Windows versions whose windows get the composited and control-parent extended styles.

// Major 5 or more and, tested on its own, minor 1 or more: 5.1, 5.2 and 6.1 to 6.3 qualify, 6.0 and
// 10.0 do not. Linux has no such styles; the test stays for the Windows build.
bool UseCompositedStyles(int Major, int Minor);
