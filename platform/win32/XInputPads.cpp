#include "XInputPads.h"

#include <windows.h>
#include <xinput.h>

TPadState PadStateOf(const XINPUT_GAMEPAD& Pad)
{
    TPadState State;
    State.Left = (Pad.wButtons & XINPUT_GAMEPAD_DPAD_LEFT) != 0;
    State.Right = (Pad.wButtons & XINPUT_GAMEPAD_DPAD_RIGHT) != 0;
    State.Up = (Pad.wButtons & XINPUT_GAMEPAD_DPAD_UP) != 0;
    State.Down = (Pad.wButtons & XINPUT_GAMEPAD_DPAD_DOWN) != 0;
    State.South = (Pad.wButtons & XINPUT_GAMEPAD_A) != 0;
    State.East = (Pad.wButtons & XINPUT_GAMEPAD_B) != 0;
    State.Start = (Pad.wButtons & XINPUT_GAMEPAD_START) != 0;
    State.StickX = StickAxis(Pad.sThumbLX);
    State.StickY = -StickAxis(Pad.sThumbLY);  // XInput's stick is up positive
    return State;
}

bool TXInputPads::Load()
{
    // From the system's folder only: not a DLL of that name beside the game.
    for (const char* Name : {"xinput1_4.dll", "xinput9_1_0.dll"}) {
        HMODULE Library = LoadLibraryExA(Name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (Library == nullptr)
            continue;
        auto GetState = reinterpret_cast<TGetState>(reinterpret_cast<void*>(GetProcAddress(Library, "XInputGetState")));
        if (GetState == nullptr) {
            FreeLibrary(Library);
            continue;
        }
        // Kept loaded for the game's life, never freed: XInput's own thread
        // may still be running when FreeLibrary unmaps it (under wine it then
        // crashed the game as it exited).
        FGetState = GetState;
        return true;
    }
    return false;
}

bool TXInputPads::AnyConnected() const
{
    for (bool Connected : FConnected)
        if (Connected)
            return true;
    return false;
}

void TXInputPads::Poll(std::int64_t NowMs, TGamepadKeys& Keys)
{
    if (FGetState == nullptr)
        return;
    for (int Slot = 0; Slot < Slots; ++Slot) {
        if (!FConnected[Slot]) {
            if (FAsked[Slot] && NowMs - FAskedMs[Slot] < PadLookIntervalMs)
                continue;
            FAsked[Slot] = true;
            FAskedMs[Slot] = NowMs;
        }
        XINPUT_STATE State{};
        if (FGetState(static_cast<DWORD>(Slot), &State) == ERROR_SUCCESS) {
            FConnected[Slot] = true;
            Keys.Read(Slot, PadStateOf(State.Gamepad), NowMs);
        } else if (FConnected[Slot]) {
            FConnected[Slot] = false;
            FAskedMs[Slot] = NowMs;
            Keys.Remove(Slot);
        }
    }
}
