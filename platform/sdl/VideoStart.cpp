#include "VideoStart.h"

#include <SDL.h>

#include <cstdlib>

#include "SdlError.h"
#include "Termination.h"
#include "x11/ErrorHandler.h"
#include "platform/System.h"

namespace {

bool Set(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value != nullptr && *Value != '\0';
}

// SDL falls back to drivers that show nothing when it finds no display; the
// game would then run unseen.
bool ShowsNothing(const char* Driver)
{
    static const char* const Invisible[] = {"offscreen", "dummy", "evdev"};
    for (const char* Name : Invisible)
        if (SDL_strcasecmp(Driver, Name) == 0)
            return true;
    return false;
}

std::string NoDisplay()
{
    if (!DisplayNamed())
        return "No display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)";
    const char* Display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    return std::string("Cannot connect to the display ") + Display;
}

void SetHints()
{
    // Before SDL starts: it keeps the handler it finds, and puts it back as
    // it closes its connections, where that error may still be read.
    IgnoreLateWakeupErrors();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A close request must reach the close handler, not end the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An ordinary window: the screen saver and the compositor are the desktop's business.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // On Wayland the desktop finds the game's entry, its name and icon, by
    // the window's app id: the entry's own id, unless the player names
    // another. SDL 2.26 reads it from the environment only. (X11 finds the
    // entry by the window's class, which stays the program's name.)
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZARNOK_APP_ID, 0);
}

// On X11 the window's own surface without a renderer: no OpenGL stack
// loaded, and no window made anew for one, which would lose what the game
// told the window manager. Wayland has no such surface: SDL presents it
// through a renderer there, which must enlarge it pixel for pixel on a
// high-density screen. Whether the driver is X11's.
bool ChooseDrawing(const char* Driver)
{
    const bool X11 = SDL_strcasecmp(Driver, "x11") == 0;
    if (X11)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    return X11;
}

}  // namespace

bool DisplayNamed()
{
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

bool StartVideo()
{
    SetHints();
    // Unless the player names a driver, the game plays where the session
    // says there is a display, and tries no other: probing for Wayland where
    // there is none makes its library complain on standard error.
    const bool Chosen = Set("SDL_VIDEODRIVER");
    if (!Chosen) {
        if (!DisplayNamed())
            throw Exception(NoDisplay());
        if (!Set("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    const bool Started = SDL_Init(SDL_INIT_VIDEO) == 0;
    Termination::Watch();
    if (!Started) {
        if (!Chosen)
            throw Exception(NoDisplay());
        FailWithSdlError("Cannot start the video system");
    }
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (Driver == nullptr || (!Chosen && ShowsNothing(Driver))) {
        SDL_Quit();
        throw Exception(NoDisplay());
    }
    return ChooseDrawing(Driver);
}

bool StartVideoForBox()
{
    if (!DisplayNamed())
        return false;
    SetHints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Set("DISPLAY") ? "x11" : "wayland", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
    }
    ChooseDrawing(SDL_GetCurrentVideoDriver());
    return true;
}
