#include "WebBackend.h"

#include <algorithm>
#include <cmath>

#include "WebPage.h"
#include "WebPainter.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/kit/BoxState.h"
#include "platform/kit/PadPresses.h"
#include "platform/kit/SystemTick.h"

namespace {

// Each caption with its access mark: the page writes it, its letter underlined.
std::string ButtonNames(const std::vector<TBoxButton>& Buttons)
{
    std::string Names;
    for (const TBoxButton& Button : Buttons) {
        if (!Names.empty())
            Names += "|";
        Names += Button.Caption;
    }
    return Names;
}

}  // namespace

TWebBackend::TWebBackend() : FStartMs(WebPage::Now())
{
    if (!WebPage::Start())
        throw Exception("This page was not made for this game: it reads the game's frames otherwise");
    if (!WebPage::CanDraw())
        throw Exception("This browser cannot draw the game: it gives the page no 2D canvas");
}

TWebBackend::~TWebBackend()
{
    FPainter.reset();
    WebPage::End();
}

std::int64_t TWebBackend::SystemTicks() const
{
    return static_cast<std::int64_t>(std::floor((WebPage::Now() - FStartMs) * 1000.0 / SystemTickUs));
}

std::uint32_t TWebBackend::TickCount()
{
    return TickCountAfter(SystemTicks());
}

int TWebBackend::ScreenWidth()
{
    return WebPage::ScreenWidth();
}

int TWebBackend::ScreenHeight()
{
    return WebPage::ScreenHeight();
}

void TWebBackend::CaptionChanged(TForm& Form)
{
    if (&Form == FForm)
        WebPage::SetCaption(Form.Caption());
}

// The box as a dialog of the page, modal over the game's window.
class TWebBackend::TBox {
public:
    TBox(TWebBackend& Backend, const std::string& Text, const std::string& Caption, int Flags)
        : FBackend(Backend), FText(Text), FCaption(Caption), FFlags(Flags), FState(ButtonsOf(Flags, WebPage::BoxWords()))
    {
    }

    const TBoxState& Show()
    {
        WebPage::ShowBox(FText, FCaption, ButtonNames(FState.Buttons()), (FFlags & MB_ICONERROR) != 0);
        FBackend.FBoxKey = 0;
        return FState;
    }
    // Before the loop runs there is no timer to fire: the box waits alone.
    void RunAlone()
    {
        while (!FState.Answered()) {
            const WebPage::TEvent Event = WebPage::NextEvent();
            if (Event.Kind == WebPage::TEventKind::None)
                FBackend.SleepUntilNextTick();
            else
                FBackend.DeliverToBox(FState, Event);
        }
    }
    void Push() { FBackend.FBoxes.push_back(&FState); }
    bool Pop()
    {
        FBackend.FBoxes.pop_back();
        FBackend.FBoxKey = 0;
        return !FBackend.FBoxes.empty();
    }
    void Close() { WebPage::CloseBox(); }
    void AfterLoop() {}

private:
    TWebBackend& FBackend;
    const std::string& FText;
    const std::string& FCaption;
    int FFlags;
    TBoxState FState;
};

int TWebBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    TBox Box(*this, Text, Caption, Flags);
    return FBoxLoop.Run(FApp, Box);
}

// The box holds the keyboard; the game's window takes nothing. A key held
// down as the box came up answers nothing with its repeats; one pressed
// while the box is up repeats as on the desktop (a held arrow moves the focus
// on). The browser repeats only the key pressed last, so that is the one.
void TWebBackend::DeliverToBox(TBoxState& Box, const WebPage::TEvent& Event)
{
    if (Event.Kind == WebPage::TEventKind::Key || Event.Kind == WebPage::TEventKind::TouchDown ||
        (Event.Kind == WebPage::TEventKind::RepeatedKey && Event.Value == FBoxKey)) {
        FBoxKey = Event.Value;
        PressBoxKey(Box, static_cast<WORD>(Event.Value), Event.Shift);
    } else if (Event.Kind == WebPage::TEventKind::Letter) {
        Box.Type(static_cast<char32_t>(Event.Value));
    } else if (Event.Kind == WebPage::TEventKind::Button) {
        Box.MouseDown(Event.Value);
        Box.MouseUp(Event.Value);
    }
}

void TWebBackend::PressBoxKey(TBoxState& Box, WORD Key, bool Shift)
{
    Box.Key(BoxKeyOf(Key), Shift);
    WebPage::FocusButton(Box.Focus());
}

void TWebBackend::DeliverEvents(const TLoop& Loop)
{
    TApplication& App = Loop.App;
    for (WebPage::TEvent Event = NextEvent(); Event.Kind != WebPage::TEventKind::None; Event = NextEvent()) {
        if (!FBoxes.empty()) {
            TBoxState& Box = *FBoxes.back();
            DeliverToBox(Box, Event);
            if (Box.Answered())
                return;  // what comes next is the next box's or the game's
            continue;
        }
        switch (Event.Kind) {
        case WebPage::TEventKind::Key:
        case WebPage::TEventKind::RepeatedKey:  // as the original's key-down messages
        case WebPage::TEventKind::TouchDown:
            App.HandleKeyDown(static_cast<WORD>(Event.Value));
            break;
        case WebPage::TEventKind::Close:
            App.HandleCloseRequest();
            break;
        default:
            break;
        }
        if (App.Terminated())
            return;
    }
    DeliverPads(App);
}

std::int64_t TWebBackend::NowMs() const
{
    return static_cast<std::int64_t>(WebPage::Now());
}

WebPage::TEvent TWebBackend::NextEvent()
{
    const WebPage::TEvent Event = WebPage::NextEvent();
    if (Event.Kind == WebPage::TEventKind::TouchDown || Event.Kind == WebPage::TEventKind::TouchUp)
        HoldTouch(Event);
    if (Event.Kind != WebPage::TEventKind::None)
        return Event;
    const std::int64_t Now = NowMs();
    for (int Key = 0; Key < VirtualKeys; ++Key)
        if (FTouchRepeats[Key].Due(Now) && FBoxes.empty())
            return WebPage::TEvent{WebPage::TEventKind::RepeatedKey, Key};
    return Event;
}

void TWebBackend::HoldTouch(const WebPage::TEvent& Event)
{
    THeldRepeat& Repeat = FTouchRepeats[Event.Value % VirtualKeys];
    // From the press itself: the loop may take it late.
    if (Event.Kind == WebPage::TEventKind::TouchDown)
        Repeat.Start(NowMs() - WebPage::TakenEventAgoMs(), HeldButtonDelayMs, HeldButtonIntervalMs);
    else
        Repeat.Stop();
}

// What the pads pressed, read once a round: to the game as its keys, or to
// the box up as its keys.
void TWebBackend::DeliverPads(TApplication& App)
{
    if (!WebPage::ReadPads(FPads))
        return;
    const std::int64_t Now = NowMs();
    for (int Index : FPadIndices) {
        const bool There = std::any_of(FPads.begin(), FPads.end(),
                                       [Index](const WebPage::TPad& Pad) { return Pad.Index == Index; });
        if (!There)
            FPadKeys.Remove(Index);
    }
    FPadIndices.clear();
    for (const WebPage::TPad& Pad : FPads) {
        auto Pressed = [&Pad](int Button) { return (Pad.Buttons & (1u << Button)) != 0; };
        TPadState State;
        State.Left = Pressed(WebPage::PadLeft);
        State.Right = Pressed(WebPage::PadRight);
        State.Up = Pressed(WebPage::PadUp);
        State.Down = Pressed(WebPage::PadDown);
        State.South = Pressed(WebPage::PadSouth);
        State.East = Pressed(WebPage::PadEast);
        State.Start = Pressed(WebPage::PadStart);
        State.StickX = Pad.StickX;
        State.StickY = Pad.StickY;
        FPadKeys.Read(Pad.Index, State, Now);
        FPadIndices.push_back(Pad.Index);
    }
    // The pad's keys have no repeats of a button held as the box came.
    struct TTarget {
        TWebBackend& Backend;
        TApplication& App;
        TTarget(TWebBackend& B, TApplication& A) : Backend(B), App(A) {}
        bool BoxUp() const { return !Backend.FBoxes.empty(); }
        bool PressBoxKey(const TPadPress& Press)
        {
            TBoxState& Box = *Backend.FBoxes.back();
            Backend.PressBoxKey(Box, Press.Key, false);
            return Box.Answered();
        }
        void PressGameKey(const TPadPress& Press) { App.HandleKeyDown(Press.Key); }
    } Target(*this, App);
    HandOnPadKeys(FPadKeys, Now, App, Target);
}

// Sleeps until the tick after the one this round woke in, rounded up: rounded
// down it would wake before the tick and find nothing due. A round that ran
// past the next tick's start (a late timer, a slow frame) sleeps no more,
// or that tick would pass with no step.
void TWebBackend::SleepUntilNextTick()
{
    const std::int64_t Next = std::min(SystemTicks(), FRoundTick) + 1;
    const double NextMs = FStartMs + Next * (SystemTickUs / 1000.0);
    WebPage::Sleep(std::max(0, static_cast<int>(std::ceil(NextMs - WebPage::Now()))));
    FRoundTick = SystemTicks();
}

// Drawing only hands the page pictures to copy: it raises no Exception for
// the error box (a fault of the page's script stops the page).
void TWebBackend::Draw(TApplication& /*App*/)
{
    FPainter->Paint(*FForm);
}

// Until the next tick: what the player does waits in the page's queue till then.
void TWebBackend::Wait(TApplication& /*App*/)
{
    SleepUntilNextTick();
}

void TWebBackend::RunMessageLoop(TApplication& App)
{
    if (App.MainForm == nullptr)
        return;
    FForm = App.MainForm;
    FPainter = std::make_unique<TWebPainter>();
    // The start in three tasks of the page, none of which holds a slow
    // phone from a touch for 50 ms: the game's start, the window laid out
    // with its first frame, the loop.
    WebPage::Sleep(0);
    const TIcon& Icon = FForm->Icon;
    WebPage::Open(FForm->Caption(), FForm->ClientWidth, FForm->ClientHeight, Icon.Pixels.data(), Icon.Width,
                  Icon.Height);
    FPainter->Paint(*FForm);
    WebPage::Sleep(0);
    FApp = &App;
    while (!App.Terminated())
        RunLoopRound(TLoop{App}, FTimers, *this);
    FApp = nullptr;
}

void ReportFatalError(const std::string& /*Title*/, const std::exception& E)
{
    WebPage::Say(ErrorBoxText(E.what()));
}
