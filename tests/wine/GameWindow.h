// The window suite's fixture for the Windows build under wine (WineGame).
// The suite's cases are in tests/window/.
#pragma once

#include "WineGame.h"

using GameWindow = WineGame;
