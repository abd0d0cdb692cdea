// Which video driver the game plays on, and what SDL is told before it starts.
// The game never runs without a visible window: where SDL would fall back to a
// driver that shows nothing, it stops with a clear error instead, unless the
// player chose that driver.
#pragma once

#include <string>

// Whether the session names a display: DISPLAY or WAYLAND_DISPLAY set.
bool DisplayNamed();

// Starts SDL's video on the display the session names, or on the driver the
// player chose (SDL_VIDEODRIVER), and then the signals' watch (Termination).
// Raises Exception, saying why, when there is no display to play on. Whether
// the driver is X11's, where the game draws on the window's own surface.
bool StartVideo();

// Starts SDL's video for the fatal error's box alone: on whatever display
// there is, the driver that failed being perhaps the one the player chose.
// False when there is none.
bool StartVideoForBox();
