// The SDL backend's message box read back from the screen: its text drawn
// again in the box's own font (the SDL backend's) and looked for pixel by
// pixel. The Linux game's window tests only: the wine program links no SDL.
#pragma once

#include <string>

#include "Desktop.h"

// Whether the message box Box shows Text as one whole line, drawn in the
// box's font at the desktop's Scale.
bool ShowsLine(const TDesktop& Desktop, const TWindow& Box, const std::string& Text, int Scale = 1);
// Whether Box shows the button caption Marked as the catalogs write it
// ("&Ja": Ja with J underlined a pixel below the baseline), in the font the
// box picks for Language (empty for English), written left to right on a
// button without the focus (the focus's dotted frame crosses the caption's
// rows), at the desktop's Scale.
bool ShowsCaption(const TDesktop& Desktop, const TWindow& Box, const std::string& Marked, const std::string& Language,
                  int Scale = 1);
