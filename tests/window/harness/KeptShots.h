// Screenshots a test leaves for a person to look at, in the folder the program is told.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Desktop.h"
#include "RunSettings.h"

void Keep(const TShot& Shot, const std::string& Name);
// What the screen last showed, when the running test has failed; named after the test.
void KeepIfFailed(const TShot& Last);
