// The colour of a message box, as the original platform's: the face of its
// window and buttons. The error icon's colours are its picture's
// (ErrorIcon.h).
#pragma once

#include "platform/System.h"

constexpr TColor BoxFaceColor = clBtnFace;
