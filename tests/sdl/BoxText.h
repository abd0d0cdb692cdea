// The SDL backend's message box read back from the screen: its text drawn
// again in the box's own font (the SDL backend's) and looked for pixel by
// pixel. The Linux game's window tests only: the wine program links no SDL.
#pragma once

#include <string>

#include "Desktop.h"

// Whether the message box Box shows Text as one whole line, drawn in the
// box's font at the desktop's Scale.
bool ShowsLine(const TDesktop& Desktop, const TWindow& Box, const std::string& Text, int Scale = 1);
