// What the system says of a monitor's density and of a frame at a density,
// from the newest calls it has: Windows 10 has them all, Windows 8.1 the
// monitor's own dpi, older systems one dpi for every monitor.
#pragma once

// Our window-system layer's names first: <windows.h> makes macros of some.
#include "WindowScale.h"

#include <windows.h>

// The dpi of Window's monitor (96 is the system's 100 %).
unsigned DpiOfWindow(HWND Window);
// The dpi of Monitor.
unsigned DpiOfMonitor(HMONITOR Monitor);
// The frame of a window of Style on a monitor of Dpi.
TMargins FrameAt(unsigned Dpi, DWORD Style);
// Monitor's work area: the screen less the taskbar's and the docked bars'.
TArea WorkAreaOf(HMONITOR Monitor);
