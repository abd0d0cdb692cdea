#include "KeyMap.h"

WORD VirtualKey(SDL_Keycode Key, Uint16 Mod)
{
    // With NumLock off the keypad's digits are arrows, as they were on the
    // original platform; with it on they are digits.
    if ((Mod & KMOD_NUM) == 0) {
        switch (Key) {
        case SDLK_KP_4: return VK_LEFT;
        case SDLK_KP_6: return VK_RIGHT;
        case SDLK_KP_8: return VK_UP;
        case SDLK_KP_2: return VK_DOWN;
        default: break;
        }
    }
    switch (Key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    default: break;
    }
    if (Key >= SDLK_a && Key <= SDLK_z)
        return static_cast<WORD>('A' + (Key - SDLK_a));
    if (Key >= SDLK_0 && Key <= SDLK_9)
        return static_cast<WORD>(Key);
    // Keypad digits with NumLock on: VK_NUMPAD0..9, which the game ignores.
    if (Key >= SDLK_KP_1 && Key <= SDLK_KP_9)
        return static_cast<WORD>(0x61 + (Key - SDLK_KP_1));
    if (Key == SDLK_KP_0)
        return 0x60;
    return 0;
}

TKeyPress TypedKey(const SDL_KeyboardEvent& Event)
{
    // SDL names a key that types a character by the character (SDLK_a is
    // 'a'), and the layout's: a German layout's J key is 'j', a Russian
    // layout's the same key is U+043E.
    const SDL_Keycode Sym = Event.keysym.sym;
    const char32_t Letter = Sym > 0x7F && (Sym & SDLK_SCANCODE_MASK) == 0 ? static_cast<char32_t>(Sym) : 0;
    return TKeyPress{VirtualKey(Sym, Event.keysym.mod), (Event.keysym.mod & KMOD_SHIFT) != 0, Event.keysym.scancode,
                     Letter};
}
