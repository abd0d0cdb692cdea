// The frame an X window manager draws round the game's window, known before
// the window is shown, so that it can be placed once and never jump.
#pragma once

struct SDL_Window;

// Asks the window manager what frame it will draw round the hidden Window and
// waits for its answer; SDL then reports that frame as the window's borders
// (SDL_GetWindowBordersSize), and places the window by its client area inside
// it. False when no window manager runs, or none answers within 3 s.
bool AskFrameExtents(SDL_Window* Window);
