// The game's main window as the form lays it out: its size (at the desktop's
// scale on a high-density desktop), its place, its icon and the buttons on its
// frame. Opened hidden: the backend shows it and draws its first frame.
#pragma once

class TForm;
struct SDL_Window;

// Raises Exception when the window cannot be opened. X11: whether the driver
// is X11's, where the game places the window itself. Scale is set to the
// window pixels per game pixel along each side: 1 or more.
SDL_Window* OpenMainWindow(const TForm& Form, bool X11, double& Scale);
