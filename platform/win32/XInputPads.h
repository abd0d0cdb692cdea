// The pads XInput reports, from the system's own XInput loaded at run time:
// with no XInput the game is played with the keyboard alone, and says
// nothing of it.
#pragma once

#include <cstdint>

#include "platform/kit/GamepadKeys.h"

struct _XINPUT_GAMEPAD;
struct _XINPUT_STATE;

// What a pad's XInput state holds, as the kit takes it.
TPadState PadStateOf(const _XINPUT_GAMEPAD& Pad);

class TXInputPads {
public:
    TXInputPads() = default;
    TXInputPads(const TXInputPads&) = delete;
    TXInputPads& operator=(const TXInputPads&) = delete;

    // Loads xinput1_4.dll, else xinput9_1_0.dll; false when there is neither.
    bool Load();
    // Hands the pads' states to Keys at NowMs (milliseconds): the pads
    // connected at every call, an empty slot at most once a second, since
    // asking an empty slot is slow.
    void Poll(std::int64_t NowMs, TGamepadKeys& Keys);
    // Whether a pad was connected at the last Poll.
    bool AnyConnected() const;

private:
    static constexpr int Slots = 4;  // XUSER_MAX_COUNT
    using TGetState = unsigned long(__stdcall*)(unsigned long, _XINPUT_STATE*);

    TGetState FGetState = nullptr;
    bool FConnected[Slots] = {};
    std::int64_t FAskedMs[Slots] = {};  // when an empty slot was asked last
    bool FAsked[Slots] = {};
};
