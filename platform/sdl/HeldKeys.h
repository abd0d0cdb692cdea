// Keys held down: which ones, and the repeats of a held Ctrl.
#pragma once

#include <bitset>
#include <cstdint>

struct SDL_KeyboardEvent;

// The keys held down, by SDL's scancode (of which there are 512).
using THeldKeys = std::bitset<512>;

// How the desktop repeats a held key: after DelayMs, then every IntervalMs;
// not at all when Off.
struct TRepeatPace {
    bool On = true;
    int DelayMs = 660;
    int IntervalMs = 40;
};

// The X server's own default pace. SDL 2.26 keeps what a Wayland compositor
// says of its pace (repeat_info) to itself: there the game repeats Ctrl at this.
constexpr TRepeatPace DefaultRepeatPace{};

// Whether Event is a fresh press of either Ctrl, from which its repeats start.
bool StartsCtrlRepeat(const SDL_KeyboardEvent& Event);

// The original platform repeats every key held down, Ctrl too; X11 and
// Wayland's compositors repeat no modifier key, so a held Ctrl would fire
// once. The game makes its repeats up, at the desktop's own pace, as a held Up
// repeats: only the key pressed last repeats, until it is released.
class TCtrlRepeat {
public:
    // Every key event of the game's window, at Now (SDL's ticks). A fresh
    // press of either Ctrl starts its repeats at Pace; any other press, or
    // Ctrl's release, ends them. A repeat that the desktop sends of Ctrl
    // itself ends them too: it repeats Ctrl already.
    void Key(const SDL_KeyboardEvent& Event, const TRepeatPace& Pace, std::uint32_t Now);
    // No more repeats: the window lost the keyboard.
    void Stop() { FKey = 0; }
    // The key (SDL_Keycode) to repeat now, 0 (SDLK_UNKNOWN) for none; each
    // call past the due time gives one repeat and sets the next.
    std::int32_t Due(std::uint32_t Now);
    // Milliseconds until the next repeat; -1 when none is coming.
    int MsToNext(std::uint32_t Now) const;

private:
    std::int32_t FKey = 0;
    int FIntervalMs = 0;
    std::uint32_t FDue = 0;
};
