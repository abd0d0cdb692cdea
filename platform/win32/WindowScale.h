// Where the game's window goes and how large it is on a monitor of a given
// density: the arithmetic alone, apart from the system that asks for it, so
// that a move between monitors can be checked where there is only one.
#pragma once

#include "platform/kit/ChangedAreas.h"

// A frame's thickness on each side of the client area.
struct TMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The scale of a monitor of Dpi (96 is the system's 100 %): its dpi over 96,
// never below 1; where the window (OuterWidth x OuterHeight at 1, its frame
// included) would not fit in the work area at that scale, the largest
// quarter step that does.
double ScaleForDpi(unsigned Dpi, int OuterWidth, int OuterHeight, int AreaWidth, int AreaHeight);

// The window's outer rectangle: a client area of ClientWidth x ClientHeight
// game pixels at Scale in Frame.
TArea OuterAt(double Scale, int ClientWidth, int ClientHeight, const TMargins& Frame);

// Outer's size centred on (CentreX, CentreY).
TArea CentredOn(const TArea& Outer, double CentreX, double CentreY);

// After a move to a monitor of another density: the size the new scale asks
// (Outer's) at the top-left the system suggests; that is the suggested
// rectangle itself when the system's idea of the size is the same.
TArea AfterDensityChange(const TArea& Suggested, const TArea& Outer);
