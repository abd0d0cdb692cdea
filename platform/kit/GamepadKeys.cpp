/*
 * Turns the states of gamepads into key presses. Read compares a pad's state with its last one and
 * queues each newly pressed button in FFresh; Take empties that queue first and only then looks
 * for a repeat that is due. A button becomes a key when it is taken, not when it is read, so
 * FInBox at that moment decides which key it is.
 */
#include "GamepadKeys.h"

#include <algorithm>

namespace {

// The stick counts as a direction past half its travel.
constexpr float StickPush = 0.5f;

}  // namespace

float StickAxis(std::int16_t Value)
{
    // -32768 divided by 32767 would fall just below -1.
    return Value < -32767 ? -1.0f : Value / 32767.0f;
}

unsigned TGamepadKeys::HeldOf(const TPadState& State)
{
    // The order must follow TButton, because the index becomes the button's bit.
    const bool Held[ButtonCount] = {
        State.Left || State.StickX < -StickPush, State.Right || State.StickX > StickPush,
        State.Up || State.StickY < -StickPush,   State.Down || State.StickY > StickPush,
        State.South,                             State.East,
        State.Start,
    };
    unsigned Bits = 0;
    for (int Button = 0; Button < ButtonCount; ++Button)
        if (Held[Button])
            Bits |= 1u << Button;
    return Bits;
}

WORD TGamepadKeys::KeyOf(TButton Button) const
{
    switch (Button) {
    case Left: return VK_LEFT;
    case Right: return VK_RIGHT;
    case Up: return FInBox ? VK_UP : 0;
    case Down: return FInBox ? VK_DOWN : 0;
    case South: return FInBox ? VK_RETURN : VK_UP;
    case East: return FInBox ? VK_ESCAPE : 0;
    case Start: return FInBox ? 0 : VK_ESCAPE;
    default: return 0;
    }
}

TGamepadKeys::TPad* TGamepadKeys::Find(int Pad)
{
    for (TPad& Each : FPads)
        if (Each.Id == Pad)
            return &Each;
    return nullptr;
}

void TGamepadKeys::Read(int Pad, const TPadState& State, std::int64_t NowMs)
{
    TPad* Known = Find(Pad);
    if (Known == nullptr) {
        FPads.push_back(TPad{});
        Known = &FPads.back();
        Known->Id = Pad;
    }
    const unsigned Held = HeldOf(State);
    // Only bits that were clear in the last state count: 101 after 001 gives 100. BoxesChanged
    // leaves Held alone, so a button still down then is no new press.
    const unsigned Pressed = Held & ~Known->Held;
    Known->Spent &= Held;
    if ((Held & (1u << Known->Repeating)) == 0)
        Known->Repeat.Stop();
    Known->Held = Held;
    for (int Button = 0; Button < ButtonCount; ++Button)
        if ((Pressed & (1u << Button)) != 0)
            FFresh.push_back(TFresh{Pad, static_cast<TButton>(Button), NowMs});
}

void TGamepadKeys::Remove(int Pad)
{
    FPads.erase(std::remove_if(FPads.begin(), FPads.end(), [Pad](const TPad& Each) { return Each.Id == Pad; }),
                FPads.end());
    FFresh.erase(std::remove_if(FFresh.begin(), FFresh.end(), [Pad](const TFresh& Each) { return Each.Pad == Pad; }),
                 FFresh.end());
}

void TGamepadKeys::BoxesChanged(bool InBox)
{
    FInBox = InBox;
    FFresh.clear();
    for (TPad& Pad : FPads) {
        Pad.Spent = Pad.Held;
        Pad.Repeat.Stop();
    }
}

TPadPress TGamepadKeys::Take(std::int64_t NowMs)
{
    while (!FFresh.empty()) {
        const TFresh Fresh = FFresh.front();
        FFresh.erase(FFresh.begin());
        TPad* Pad = Find(Fresh.Pad);
        const WORD Key = KeyOf(Fresh.Button);
        // A button without a key here is dropped before it touches the repeat: Up in the game
        // leaves a held Right repeating.
        if (Pad == nullptr || Key == 0)
            continue;
        // Let go again before its press was taken, it still presses once.
        if (Repeats(Fresh.Button) && (Pad->Held & (1u << Fresh.Button)) != 0) {
            Pad->Repeating = Fresh.Button;
            // Counted from the press, not from now: read at 1000 and taken at 1040, it first
            // repeats at 1500.
            Pad->Repeat.Start(Fresh.AtMs, HeldButtonDelayMs, HeldButtonIntervalMs);
        } else {
            Pad->Repeat.Stop();
        }
        return TPadPress{Key, false};
    }
    // BoxesChanged stops the repeats whenever the mapping changes, so a repeating button still has
    // a key; a key of 0 would tell the caller that nothing is left.
    for (TPad& Pad : FPads)
        if (Pad.Repeat.Due(NowMs))
            return TPadPress{KeyOf(static_cast<TButton>(Pad.Repeating)), true};
    return TPadPress{};
}

int TGamepadKeys::MsToNext(std::int64_t NowMs) const
{
    if (!FFresh.empty())
        return 0;
    int Soonest = -1;
    for (const TPad& Pad : FPads) {
        const int Ms = Pad.Repeat.MsToNext(NowMs);
        if (Ms >= 0 && (Soonest < 0 || Ms < Soonest))
            Soonest = Ms;
    }
    return Soonest;
}
