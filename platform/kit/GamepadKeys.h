// The keys a gamepad presses: the pad only presses keys the game and its
// boxes already take, and a held one repeats as a held key does. Every
// backend reads its pads its own way and hands their state here.
#pragma once

#include <cstdint>
#include <vector>

#include "HeldRepeat.h"
#include "platform/System.h"

// How a held pad button, or a held touch button of the page, repeats: the
// first repeat after this delay, then one at every interval (about 30 a second).
constexpr int HeldButtonDelayMs = 500;
constexpr int HeldButtonIntervalMs = 33;

// How often a backend that asks for its pads asks: a pad there at every
// system tick (a shade under 1/64 s, so that each tick's round finds it
// due); with none, once a second, since looking for one is slow and a game
// with no pad should wake no more often than it did.
constexpr int PadReadIntervalMs = 15;
constexpr int PadLookIntervalMs = 1000;

// A stick's axis as SDL and XInput read it, -32768 to 32767, from -1 to 1.
float StickAxis(std::int16_t Value);

// What a pad holds, in the standard layout: the D-pad, the south (A, cross)
// and east (B, circle) face buttons, Start, and the left stick, each axis
// from -1 to 1, right and down positive.
struct TPadState {
    bool Left = false, Right = false, Up = false, Down = false;
    bool South = false, East = false, Start = false;
    float StickX = 0, StickY = 0;
};

// A key to press, and whether it is a held button's repeat.
struct TPadPress {
    WORD Key = 0;  // 0: nothing to press
    bool Repeat = false;
};

// In the game: Left and Right (the D-pad, or the stick past half its travel)
// are the arrows, A is Up (fire), Start is Escape. In a box: the directions
// are the arrows, A is Return, B is Escape. A held direction or A repeats;
// only the button pressed last on a pad repeats, as only the key pressed last
// does.
class TGamepadKeys {
public:
    // Pad's state at NowMs (any id the backend gives a pad; any clock in
    // milliseconds). The buttons it has pressed since its last state wait
    // for Take.
    void Read(int Pad, const TPadState& State, std::int64_t NowMs);
    // The pad is gone: what it held is let go, and presses nothing more.
    void Remove(int Pad);
    // A box came up or went. What is held now presses nothing until it is
    // released, as a key held down as a box comes up answers nothing.
    void BoxesChanged(bool InBox);
    // The next key to press: the buttons pressed, oldest first, then a held
    // one's repeat when it is due. Each repeat is given once; one late by
    // more than an interval is given once, and the next follows from now.
    TPadPress Take(std::int64_t NowMs);
    // Milliseconds until the next repeat is due; -1 when none is coming.
    int MsToNext(std::int64_t NowMs) const;

private:
    enum TButton { Left, Right, Up, Down, South, East, Start, ButtonCount };
    struct TPad {
        int Id = 0;
        unsigned Held = 0;   // a bit for each TButton
        unsigned Spent = 0;  // held as a box came or went: no press until released
        int Repeating = 0;   // the TButton that repeats while Repeat runs
        THeldRepeat Repeat;
    };
    struct TFresh {
        int Pad;
        TButton Button;
        std::int64_t AtMs;
    };

    static unsigned HeldOf(const TPadState& State);
    WORD KeyOf(TButton Button) const;
    static bool Repeats(TButton Button) { return Button != East && Button != Start; }
    TPad* Find(int Pad);

    std::vector<TPad> FPads;
    std::vector<TFresh> FFresh;  // a few at most: a plain vector keeps the page small
    bool FInBox = false;
};
