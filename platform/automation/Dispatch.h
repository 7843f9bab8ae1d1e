#pragma once
// The late-bound dispatch interface: the system's own on Windows, our COM-shaped stand-in elsewhere.

#ifdef _WIN32
#include "platform/automation/DispatchWindows.h"
#else
#include "platform/automation/DispatchPosix.h"
#endif
