// The colours of a message box, as the original platform's: the face of its
// window and buttons, and the error icon's red disc with its darker edge.
#pragma once

#include "platform/System.h"

constexpr TColor BoxFaceColor = clBtnFace;
constexpr TColor ErrorIconColor{232, 17, 35};
constexpr TColor ErrorIconEdgeColor{128, 0, 0};
