// The error icon a message box shows beside its text: the picture drawn with
// the game's others (assets/error.bmp), BoxIconSize pixels square at 96 dpi.
// Every box draws this one, the SDL box at its scale and the page's alike.
#pragma once

#include "platform/Picture.h"

// The icon on the box's face where it is transparent, 0xRRGGBB, top row
// first: a box at another scale resamples it whole, its edge mixed with the
// face, never with the colour it is cut out by.
const TBitmap& ErrorIconOnFace();
