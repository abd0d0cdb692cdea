// Screenshots a test leaves for a person to look at, in its program's shots folder.
#pragma once

#include <string>

// GoogleTest before Xlib, whose None is a macro.
#include <gtest/gtest.h>

#include "Desktop.h"

void Keep(const TShot& Shot, const std::string& Name);
// What the screen last showed, when the running test has failed; named after the test.
void KeepIfFailed(const TShot& Last);
