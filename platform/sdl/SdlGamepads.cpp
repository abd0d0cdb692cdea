#include "SdlGamepads.h"

namespace {

// Where the kit's state holds each of SDL's buttons and axes the game
// takes; null for the others.
bool* HeldIn(TPadState& State, int Button)
{
    switch (Button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return &State.Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return &State.Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return &State.Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return &State.Down;
    case SDL_CONTROLLER_BUTTON_A: return &State.South;
    case SDL_CONTROLLER_BUTTON_B: return &State.East;
    case SDL_CONTROLLER_BUTTON_START: return &State.Start;
    default: return nullptr;
    }
}

float* AxisIn(TPadState& State, int Axis)
{
    switch (Axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return &State.StickX;
    case SDL_CONTROLLER_AXIS_LEFTY: return &State.StickY;
    default: return nullptr;
    }
}

TPadState StateOf(SDL_GameController* Pad)
{
    TPadState State;
    for (int Button = 0; Button < SDL_CONTROLLER_BUTTON_MAX; ++Button)
        if (bool* Held = HeldIn(State, Button))
            *Held = SDL_GameControllerGetButton(Pad, static_cast<SDL_GameControllerButton>(Button)) != 0;
    for (int Axis = 0; Axis < SDL_CONTROLLER_AXIS_MAX; ++Axis)
        if (float* Value = AxisIn(State, Axis))
            *Value = StickAxis(SDL_GameControllerGetAxis(Pad, static_cast<SDL_GameControllerAxis>(Axis)));
    return State;
}

// What a button's or an axis's event changes: the pad's state as of that
// event, not as of now, so that a press released before it is read still
// presses.
void Apply(const SDL_Event& Event, TPadState& State)
{
    if (Event.type == SDL_CONTROLLERAXISMOTION) {
        if (float* Value = AxisIn(State, Event.caxis.axis))
            *Value = StickAxis(Event.caxis.value);
    } else if (bool* Held = HeldIn(State, Event.cbutton.button)) {
        *Held = Event.cbutton.state == SDL_PRESSED;
    }
}

bool StartPads()
{
    // Set before the subsystem starts, so that polling for events reads no pads;
    // SDL_JoystickUpdate in Update does that instead.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace

TSdlGamepads::TSdlGamepads() : FStarted(StartPads()) {}

TSdlGamepads::~TSdlGamepads()
{
    // The pads are closed while the subsystem still runs, so the backend has to drop this object
    // before it calls SDL_Quit.
    for (const auto& Open : FOpen)
        SDL_GameControllerClose(Open.second.Pad);
    if (FStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TSdlGamepads::Update(std::int64_t NowMs)
{
    if (!FStarted || NowMs < FNextUpdateMs)
        return;
    // Reading first makes the count below fresh: a pad found by this call gets PadReadIntervalMs
    // although FOpen is still empty.
    SDL_JoystickUpdate();
    // The pads found now are open only once their events are handled.
    FNextUpdateMs = NowMs + (FOpen.empty() && SDL_NumJoysticks() == 0 ? PadLookIntervalMs : PadReadIntervalMs);
}

int TSdlGamepads::MsToNextUpdate(std::int64_t NowMs) const
{
    if (!FStarted)
        return -1;
    return NowMs >= FNextUpdateMs ? 0 : static_cast<int>(FNextUpdateMs - NowMs);
}

bool TSdlGamepads::Handle(const SDL_Event& Event, TGamepadKeys& Keys, std::int64_t NowMs)
{
    switch (Event.type) {
    case SDL_CONTROLLERDEVICEADDED: {  // also for each pad there as the subsystem starts
        // Here which is a device index, good for opening the pad; removal, button and axis events
        // carry the instance id, hence the key Id.
        SDL_GameController* Pad = SDL_GameControllerOpen(Event.cdevice.which);
        if (Pad == nullptr)
            return true;
        const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad));
        if (FOpen.count(Id) != 0) {
            // SDL counts the opens of a pad, so this gives back the extra one and leaves the first
            // usable.
            SDL_GameControllerClose(Pad);  // open already
            return true;
        }
        FOpen[Id] = TOpen{Pad, StateOf(Pad)};
        Keys.Read(Id, FOpen[Id].State, NowMs);
        FNextUpdateMs = NowMs;  // read from now on at every tick
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto Open = FOpen.find(Event.cdevice.which);
        if (Open != FOpen.end()) {
            SDL_GameControllerClose(Open->second.Pad);
            FOpen.erase(Open);
        }
        Keys.Remove(Event.cdevice.which);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
        const SDL_JoystickID Id = Event.type == SDL_CONTROLLERAXISMOTION ? Event.caxis.which : Event.cbutton.which;
        const auto Open = FOpen.find(Id);
        if (Open != FOpen.end()) {
            Apply(Event, Open->second.State);
            Keys.Read(Id, Open->second.State, NowMs);
        }
        // True even for a pad not in FOpen, so that the backend routes the event no further.
        return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    default:
        return false;
    }
}
