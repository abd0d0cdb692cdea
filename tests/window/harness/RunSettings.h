// What a window test program is told when it runs, not when it is built: the
// game to start and the folder for screenshots, from the environment (ctest
// sets them; tests/wine/run.sh for the wine tests, which run outside ctest).
#pragma once

#include <string>

// The value of the environment variable Name. Raises std::runtime_error
// saying what it should hold when it is not set.
std::string Setting(const std::string& Name, const std::string& Meaning);

// The program a test starts as the game (ZARNOK_EXE).
std::string GameExecutable();
// Where screenshots are kept for a person to look at (ZARNOK_E2E_SHOTS).
std::string ShotsFolder();
