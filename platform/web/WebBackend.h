// The game in a web page: the window drawn in the page with a canvas for its
// client area, the keys, the touch buttons and the pads, the close button, the system
// tick on the page's clock, the timers, and the message boxes as modal
// dialogs with the message loop running on while one is up. The loop is the
// desktop's: each round sleeps (emscripten_sleep, which lets the page run)
// until the next 1/64 s tick.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "WebPage.h"
#include "platform/Backend.h"
#include "platform/kit/BoxLoop.h"
#include "platform/kit/GamepadKeys.h"
#include "platform/kit/HeldRepeat.h"
#include "platform/kit/LoopRound.h"
#include "platform/kit/TimerSchedule.h"

class TBoxState;
class TWebPainter;

class TWebBackend : public TBackend, private TLoopSteps {
public:
    // Raises Exception, saying why, when the page cannot draw the game.
    TWebBackend();
    // Where the desktop program would exit, the page says the game has ended.
    ~TWebBackend() override;
    TWebBackend(const TWebBackend&) = delete;
    TWebBackend& operator=(const TWebBackend&) = delete;

    std::uint32_t TickCount() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override;
    void CaptionChanged(TForm& Form) override;
    void RunMessageLoop(TApplication& App) override;

private:
    class TBox;
    // The virtual-key codes, 0 to 255: a touch button presses one of them.
    static constexpr int VirtualKeys = 256;

    // The page's clock in whole milliseconds, for the repeats' deadlines.
    std::int64_t NowMs() const;
    std::int64_t SystemTicks() const override;
    void DeliverEvents(const TLoop& Loop) override;
    // What the player did next, and a held touch button's repeats once the
    // page has no more: as a held key's, under a box they go on unseen.
    WebPage::TEvent NextEvent();
    void DeliverToBox(TBoxState& Box, const WebPage::TEvent& Event);
    void PressBoxKey(TBoxState& Box, WORD Key, bool Shift);
    // A touch button pressed or let go: its repeats start or stop.
    void HoldTouch(const WebPage::TEvent& Event);
    void DeliverPads(TApplication& App);
    void Draw(TApplication& App) override;
    void Wait(TApplication& App) override;
    void SleepUntilNextTick();

    double FStartMs;
    std::int64_t FRoundTick = INT64_MAX;  // the system tick the loop last woke in
    TForm* FForm = nullptr;
    std::unique_ptr<TWebPainter> FPainter;
    std::vector<TBoxState*> FBoxes;  // the boxes up, the one answering last
    int FBoxKey = 0;                 // the key pressed last while the box up was up
    TTimerSchedule FTimers;
    TApplication* FApp = nullptr;  // whose loop runs
    TGamepadKeys FPadKeys;
    std::vector<WebPage::TPad> FPads;  // the pads read last
    std::vector<int> FPadIndices;      // the pads known to FPadKeys
    TBoxLoop FBoxLoop{FTimers, *this, FPadKeys};
    THeldRepeat FTouchRepeats[VirtualKeys];  // a held touch button's, by its key
};

// Says why the game cannot go on: one line in the page and on the console.
void ReportFatalError(const std::string& Title, const std::exception& E);
