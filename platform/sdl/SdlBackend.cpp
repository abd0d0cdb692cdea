#include "SdlBackend.h"

#include <SDL.h>

#include "MainWindow.h"
#include "SdlGamepads.h"
#include "SdlMessageBox.h"
#include "SdlClock.h"
#include "SdlPainter.h"
#include "Termination.h"
#include "SdlError.h"
#include "VideoStart.h"
#include "x11/WindowHints.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/kit/SystemTick.h"

TSdlBackend::TSdlBackend()
{
    Termination::Block();
    FX11 = StartVideo();
    FStartMs = SdlNowMs();
}

TSdlBackend::~TSdlBackend()
{
    Termination::SetWaker(nullptr);
    FPads.reset();
    FPainter.reset();
    if (FWindow != nullptr)
        SDL_DestroyWindow(FWindow);
    SDL_Quit();
}

std::int64_t TSdlBackend::SystemTicks() const
{
    return (SdlNowMs() - FStartMs) * 1000 / SystemTickUs;
}

std::uint32_t TSdlBackend::TickCount()
{
    return TickCountAfter(SystemTicks());
}

int TSdlBackend::ScreenWidth()
{
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(0, &Bounds) != 0)
        FailWithSdlError("Cannot read the screen's size");
    return Bounds.w;
}

int TSdlBackend::ScreenHeight()
{
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(0, &Bounds) != 0)
        FailWithSdlError("Cannot read the screen's size");
    return Bounds.h;
}

void TSdlBackend::CaptionChanged(TForm& Form)
{
    if (FWindow != nullptr && &Form == FForm)
        SDL_SetWindowTitle(FWindow, Form.Caption().c_str());
}

void TSdlBackend::OpenWindow(TForm& Form)
{
    FWindow = OpenMainWindow(Form, FX11, FScale);
    FForm = &Form;
    FKeyboard.Attach(FWindow);
    FPainter = std::make_unique<TSdlPainter>(FWindow, FScale);
    // Shown first, then drawn: the first frame costs some 8 ms, most of it
    // the first touch of the window's new pixel memory. Meanwhile the window
    // shows the form's colour.
    SetX11Background(FWindow, Form.Color);
    SDL_ShowWindow(FWindow);
    FPainter->Paint(Form);
    SetX11Background(FWindow, std::nullopt);
    // Raw keys only: no input method between the player and the ship.
    SDL_StopTextInput();
}

int TSdlBackend::MsToNextTimer(std::int64_t NowMs) const
{
    const std::int64_t Due = FTimers.NextDue();
    if (Due < 0)
        return -1;  // nothing but events to wait for
    // The first whole millisecond of the tick.
    const std::int64_t Ms = FStartMs + (Due * SystemTickUs + 999) / 1000 - NowMs;
    return Ms <= 0 ? 0 : static_cast<int>(Ms);
}

// Until the next timer, the next made-up repeat of Ctrl, the next repeat of
// a pad's button or the pads' next reading, whichever comes first.
int TSdlBackend::MsToNextWake() const
{
    const std::int64_t Now = SdlNowMs();
    int Soonest = MsToNextTimer(Now);
    const int Repeats[] = {FKeyboard.MsToNextRepeat(Now), FPadKeys.MsToNext(Now),
                           FPads != nullptr ? FPads->MsToNextUpdate(Now) : -1};
    for (int Repeat : Repeats)
        if (Repeat >= 0 && (Soonest < 0 || Repeat < Soonest))
            Soonest = Repeat;
    return Soonest;
}

void TSdlBackend::Draw(TApplication& App)
{
    FFrameGuard.Draw(App, [this] { FPainter->Paint(*FForm); });
    for (TSdlMessageBox* Box : FBoxes) {
        try {
            Box->Paint();
        } catch (const std::exception& E) {
            Termination::EndForFailedBox(E);
        }
    }
}

// Until the next timer is due or an event comes.
void TSdlBackend::Wait(TApplication& App)
{
    SDL_Event Event;
    const int Timeout = MsToNextWake();
    if (Timeout != 0 && SDL_WaitEventTimeout(&Event, Timeout))
        Deliver(App, Event);
}

void TSdlBackend::RunMessageLoop(TApplication& App)
{
    if (App.MainForm == nullptr)
        return;
    OpenWindow(*App.MainForm);
    // After the window's first frame: starting the pads does not slow the start.
    FPads = std::make_unique<TSdlGamepads>();
    FApp = &App;
    Termination::SetWaker(Termination::WakeSdlLoop);
    if (Termination::Requested())  // came before there was a loop to wake
        App.Terminate();
    while (!App.Terminated())
        RunLoopRound(TLoop{App}, FTimers, *this);
    FApp = nullptr;
}
