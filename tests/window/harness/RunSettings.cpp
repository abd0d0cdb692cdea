/*
 * Reads a run's settings from the environment afresh at each call; both named settings go through
 * one check, whose exception names the variable and its purpose.
 */
#include "RunSettings.h"

#include <cstdlib>
#include <stdexcept>

std::string Setting(const std::string& Name, const std::string& Meaning)
{
    const char* Value = std::getenv(Name.c_str());
    // A variable set to nothing counts as unset.
    if (Value == nullptr || *Value == '\0')
        throw std::runtime_error(Name + " is not set: it must name " + Meaning +
                                 " (ctest sets it; tests/wine/run.sh for the wine tests)");
    return Value;
}

std::string GameExecutable()
{
    return Setting("ZARNOK_EXE", "the game to start");
}

std::string ShotsFolder()
{
    return Setting("ZARNOK_E2E_SHOTS", "the folder for the screenshots");
}
