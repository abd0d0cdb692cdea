// How the desktop repeats a held key, as the X server tells it.
#pragma once

// After DelayMs, then every IntervalMs; not at all when Off.
struct TRepeatPace {
    bool On = true;
    int DelayMs = 660;
    int IntervalMs = 40;
};

// The X server's own default pace. SDL 2.26 keeps what a Wayland compositor
// says of its pace (repeat_info) to itself: there the game repeats Ctrl at this.
constexpr TRepeatPace DefaultRepeatPace{};
