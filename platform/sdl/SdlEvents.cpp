// The SDL backend's events: each to the game's window or to the box up, and
// every key through one door (PressKey), typed, Ctrl's made-up repeat or a
// pad's.
#include "SdlBackend.h"

#include <SDL.h>

#include "KeyMap.h"
#include "SdlClock.h"
#include "SdlGamepads.h"
#include "SdlMessageBox.h"
#include "SdlPainter.h"
#include "platform/Application.h"
#include "platform/kit/PadPresses.h"

namespace {

// Any event that belongs to a window: which one; 0 for the others.
Uint32 WindowOf(const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Event.key.windowID;
    case SDL_TEXTEDITING: return Event.edit.windowID;
    case SDL_TEXTINPUT: return Event.text.windowID;
    case SDL_MOUSEMOTION: return Event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Event.button.windowID;
    case SDL_MOUSEWHEEL: return Event.wheel.windowID;
    case SDL_WINDOWEVENT: return Event.window.windowID;
    default: return 0;
    }
}

}  // namespace

void TSdlBackend::PressKey(TApplication& App, const TKeyPress& Press)
{
    if (FBoxes.empty())
        App.HandleKeyDown(Press.Key);
    else
        FBoxes.back()->PressKey(Press);
}

// What the pads pressed: to the game as its keys, or to the box up as its keys.
void TSdlBackend::PressPadKeys(TApplication& App)
{
    struct TTarget {
        TSdlBackend& Backend;
        TApplication& App;
        TTarget(TSdlBackend& B, TApplication& A) : Backend(B), App(A) {}
        bool BoxUp() const { return !Backend.FBoxes.empty(); }
        // Each through the one door, which hands it to the box up or the game.
        bool PressBoxKey(const TPadPress& Press)
        {
            Backend.PressKey(App, TKeyPress{Press.Key, false, -1});
            return Backend.FBoxes.back()->Answered();
        }
        void PressGameKey(const TPadPress& Press) { Backend.PressKey(App, TKeyPress{Press.Key, false, -1}); }
    } Target(*this, App);
    HandOnPadKeys(FPadKeys, SdlNowMs(), App, Target);
}

// While a box is up the main window is disabled: it is only drawn again, and
// a click on it brings the box back to the front. Boxes under the last one
// are drawn again too.
void TSdlBackend::DeliverWhileBoxUp(TApplication& App, const SDL_Event& Event)
{
    const Uint32 Window = WindowOf(Event);
    if (Event.type == SDL_KEYUP) {
        // Released for every box, whichever window SDL names.
        for (TSdlMessageBox* Box : FBoxes)
            Box->Handle(Event);
        return;
    }
    TSdlMessageBox* Answering = FBoxes.back();
    if (Event.type == SDL_KEYDOWN) {
        // A key for which SDL names no window came while none of the game's
        // windows had the focus as SDL knows it: the box holds the keyboard.
        if (Window == Answering->WindowId() || Window == 0 || Answering->Takes(Event.key))
            PressKey(App, TypedKey(Event.key));
        return;
    }
    if (Window == Answering->WindowId()) {
        Answering->Handle(Event);
        return;
    }
    const bool Redraw = Event.type == SDL_WINDOWEVENT && NeedsRedraw(Event.window);
    for (TSdlMessageBox* Box : FBoxes)
        if (Redraw && Window == Box->WindowId())
            Box->Handle(Event);
    if (Window != SDL_GetWindowID(FWindow))
        return;
    if (Redraw)
        FPainter->Invalidate();
    else if (Event.type == SDL_MOUSEBUTTONDOWN)
        Answering->Raise();
}

void TSdlBackend::Deliver(TApplication& App, const SDL_Event& Event)
{
    if (Event.type == SDL_QUIT) {  // the session is ending, or a signal came
        App.Terminate();
        return;
    }
    if (FPads != nullptr && FPads->Handle(Event, FPadKeys, SdlNowMs()))
        return;
    if ((Event.type == SDL_KEYDOWN || Event.type == SDL_KEYUP) && !FKeyboard.TrackKey(Event.key, !FBoxes.empty()))
        return;
    if (!FBoxes.empty()) {
        DeliverWhileBoxUp(App, Event);
        return;
    }
    switch (Event.type) {
    case SDL_KEYDOWN:  // auto-repeats too, as the original's key-down messages
        // Just after a box has gone SDL may not yet know that the focus is
        // back on the game's window: it names no window for the key then.
        if (Event.key.windowID == SDL_GetWindowID(FWindow) || Event.key.windowID == 0)
            PressKey(App, TypedKey(Event.key));
        break;
    case SDL_WINDOWEVENT:
        if (Event.window.windowID != SDL_GetWindowID(FWindow))
            break;
        if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
            App.HandleCloseRequest();
        else if (Event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            FKeyboard.StopCtrlRepeat();  // the keyboard has gone to another program
        else if (Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            FKeyboard.ReadCtrlPace();
        else if (NeedsRedraw(Event.window))
            FPainter->Invalidate();
        break;
    default:
        break;
    }
}

void TSdlBackend::DeliverEvents(const TLoop& Loop)
{
    if (FPads != nullptr)
        FPads->Update(SdlNowMs());
    SDL_Event Event;
    while (!Loop.Over() && SDL_PollEvent(&Event))
        Deliver(Loop.App, Event);
    if (Loop.Over())
        return;
    FKeyboard.WatchForgottenKeys([&](const SDL_Event& Released) { Deliver(Loop.App, Released); });
    if (Loop.Over())
        return;
    const TKeyPress Repeat = FKeyboard.CtrlRepeatDue();
    if (Repeat.Key != 0)
        PressKey(Loop.App, Repeat);
    if (Loop.Over())
        return;
    PressPadKeys(Loop.App);
}
