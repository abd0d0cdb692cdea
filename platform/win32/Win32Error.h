// A failure of the system's as the game's error box says it: what could not
// be done, with the system's error number when it gave one.
#pragma once

#include <string>

#include "platform/System.h"

// The exception to raise, with the thread's last error as it is now: taken
// before a clean-up that may change it.
Exception Win32Failure(const std::string& What);

[[noreturn]] void FailWithWin32Error(const std::string& What);
