// A failure of SDL's as the game's error box says it: what could not be
// done, then SDL's own words for why.
#pragma once

#include <string>

#include "platform/System.h"

// The exception to raise, with SDL's error as it is now: taken before a
// clean-up that may change it.
Exception SdlFailure(const std::string& What);

[[noreturn]] void FailWithSdlError(const std::string& What);
