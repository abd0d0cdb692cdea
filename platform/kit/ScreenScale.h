// The screen's scale as the game's windows use it: the size a length takes
// and the scale a window is shown at when the one asked does not fit.
#pragma once

// The scale a window Width x Height (its frame included, at 1) is shown at
// on a desktop that asks for Asked, in a work area of AreaWidth x AreaHeight:
// Asked, where the window fits; else the largest quarter step that does; 1
// at least, since the game is never drawn smaller than it was designed.
double FittingScale(double Asked, int Width, int Height, int AreaWidth, int AreaHeight);

// A length at a scale, rounded to whole pixels.
int Scaled(int Pixels, double Scale);
