/*
 * Asks the X server directly about focus, held keys and repeat, going through the X window behind
 * the SDL one. The two key queries turn SDL's key into an X symbol and then into a keycode of the
 * keyboard in use, which indexes the server's bit maps. No state is kept here between calls.
 */
#include "Keyboard.h"

#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "WindowInfo.h"

namespace {

Display* X11Display(SDL_Window* Window)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return nullptr;
    return Info.info.x11.display;
}

// The X key symbol of the keys the game and its boxes answer to; NoSymbol for
// the others. Letters and digits are the same numbers in both.
KeySym SymOf(SDL_Keycode Key)
{
    switch (Key) {
    case SDLK_ESCAPE: return XK_Escape;
    case SDLK_RETURN: return XK_Return;
    case SDLK_KP_ENTER: return XK_KP_Enter;
    case SDLK_TAB: return XK_Tab;
    case SDLK_SPACE: return XK_space;
    case SDLK_LEFT: return XK_Left;
    case SDLK_RIGHT: return XK_Right;
    case SDLK_UP: return XK_Up;
    case SDLK_DOWN: return XK_Down;
    case SDLK_LCTRL: return XK_Control_L;
    case SDLK_RCTRL: return XK_Control_R;
    default: break;
    }
    if ((Key >= SDLK_a && Key <= SDLK_z) || (Key >= SDLK_0 && Key <= SDLK_9))
        return static_cast<KeySym>(Key);
    return NoSymbol;
}

// One bit per keycode, lowest first: Index 38 is byte 4, bit 6.
bool Set(const unsigned char* Bits, unsigned Index)
{
    return (Bits[Index / 8] & (1u << (Index % 8))) != 0;
}

}  // namespace

bool HasX11Focus(SDL_Window* Box)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Box, Info))
        return false;
    ::Window Focused = None;
    int RevertTo = 0;
    XGetInputFocus(Info.info.x11.display, &Focused, &RevertTo);
    return Focused == Info.info.x11.window;
}

std::optional<bool> X11KeyHeld(SDL_Window* Window, SDL_Keycode Key)
{
    Display* Display = X11Display(Window);
    const KeySym Sym = SymOf(Key);
    if (Display == nullptr || Sym == NoSymbol)
        return std::nullopt;
    const KeyCode Code = XKeysymToKeycode(Display, Sym);
    // No key of this keyboard gives the symbol: the answer is unknown, rather than not held.
    if (Code == 0)
        return std::nullopt;
    // 256 bits, one for each possible keycode.
    char Keys[32];
    XQueryKeymap(Display, Keys);
    return Set(reinterpret_cast<const unsigned char*>(Keys), Code);
}

bool X11KeyRepeat(SDL_Window* Window, SDL_Keycode Key, TRepeatPace& Pace)
{
    Display* Display = X11Display(Window);
    if (Display == nullptr)
        return false;
    // An empty description for XkbGetControls to fill; Pace is left untouched if that fails.
    XkbDescPtr Keyboard = XkbAllocKeyboard();
    if (Keyboard == nullptr)
        return false;
    const bool Read =
        XkbGetControls(Display, XkbRepeatKeysMask | XkbPerKeyRepeatMask | XkbControlsEnabledMask, Keyboard) == Success &&
        Keyboard->ctrls != nullptr;
    if (Read) {
        const XkbControlsRec& Controls = *Keyboard->ctrls;
        const KeySym Sym = SymOf(Key);
        // A key without a code counts as one the server does not repeat, so the pace is on
        // whenever the global switch is.
        const KeyCode Code = Sym == NoSymbol ? 0 : XKeysymToKeycode(Display, Sym);
        const bool Repeats = (Controls.enabled_ctrls & XkbRepeatKeysMask) != 0;
        const bool RepeatsKey = Code != 0 && Set(Controls.per_key_repeat, Code);
        Pace = TRepeatPace{Repeats && !RepeatsKey, static_cast<int>(Controls.repeat_delay),
                           static_cast<int>(Controls.repeat_interval)};
    }
    // Frees the controls too, so what Pace needs is copied before this.
    XkbFreeKeyboard(Keyboard, 0, True);
    return Read;
}
