// Where the game's window goes and how large it is on a monitor of a given
// density: the arithmetic alone, apart from the system that asks for it, so
// that a move between monitors can be checked where there is only one.
#pragma once

#include "platform/kit/ChangedAreas.h"

// A frame's thickness on each side of the client area.
struct TMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The form's sizes in its own pixels: its client area, and its outer size
// with the frame the rules count.
struct TFormSize {
    int ClientWidth = 0, ClientHeight = 0, OuterWidth = 0, OuterHeight = 0;
};

struct TWindowScale {
    double Scale = 1;  // the monitor's pixels to the form's
    TArea Outer;       // the window, its frame included, in the monitor's pixels
};

// The window on a monitor of Dpi (96 is the system's 100 %) whose frame
// there is Frame: the scale is the dpi over 96, never below 1, or where the
// form would not fit in Work at that, the largest quarter step that does.
// Outer has the size; its place is (0, 0).
TWindowScale AtDensity(unsigned Dpi, const TFormSize& Form, const TMargins& Frame, const TArea& Work);

// Outer's size centred on (CentreX, CentreY).
TArea CentredOn(const TArea& Outer, double CentreX, double CentreY);

// After a move to a monitor of Dpi, with Frame and Work there: the size the
// new scale asks, at the top-left of the rectangle the system suggests; that
// is the suggested rectangle itself when the system's idea of the size is
// the same.
TWindowScale AfterDensityChange(unsigned Dpi, const TFormSize& Form, const TMargins& Frame, const TArea& Work,
                                const TArea& Suggested);
