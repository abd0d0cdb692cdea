// The game on SDL2: the backend the class library calls, with the clock and
// the timers at the original's pace, the screen, the caption and the main
// loop. Its other jobs have files of their own: the video driver
// (VideoStart), the main window (MainWindow), the routing of the events and
// the one door every key goes through (SdlEvents.cpp), a box under the
// kit's loop (SdlBoxLoop.cpp), the one clock (SdlClock), the keyboard
// (SdlKeyboard), the pads (SdlGamepads), the boxes (SdlMessageBox), the
// painter (SdlPainter) and the fatal error's report (FatalError).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SdlKeyboard.h"
#include "platform/Backend.h"
#include "platform/kit/BoxLoop.h"
#include "platform/kit/FrameGuard.h"
#include "platform/kit/GamepadKeys.h"
#include "platform/kit/LoopRound.h"
#include "platform/kit/TimerSchedule.h"

class TSdlGamepads;
class TSdlMessageBox;
class TSdlPainter;
struct SDL_Window;
union SDL_Event;

class TSdlBackend : public TBackend, private TLoopSteps {
public:
    // Raises Exception, saying why, when there is no display to play on. Also
    // takes over SIGINT and SIGTERM: they end the game at once with status 0.
    TSdlBackend();
    ~TSdlBackend() override;
    TSdlBackend(const TSdlBackend&) = delete;
    TSdlBackend& operator=(const TSdlBackend&) = delete;

    std::uint32_t TickCount() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    // As the original's modal loop: the message loop runs on while the box is
    // up, only without the idle event, and the main window takes no input.
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override;
    void CaptionChanged(TForm& Form) override;
    // Raises Exception when the window cannot be opened.
    void RunMessageLoop(TApplication& App) override;

private:
    class TBox;

    std::int64_t SystemTicks() const override;
    void OpenWindow(TForm& Form);
    // The events, then the released keys SDL forgot, the Ctrl repeats and
    // the pads' keys.
    void DeliverEvents(const TLoop& Loop) override;
    void Deliver(TApplication& App, const SDL_Event& Event);
    void DeliverWhileBoxUp(TApplication& App, const SDL_Event& Event);
    // The one door for every key pressed, typed, Ctrl's made-up repeat or a
    // pad's: to the box up, else to the game's window.
    void PressKey(TApplication& App, const TKeyPress& Press);
    void PressPadKeys(TApplication& App);
    void Draw(TApplication& App) override;
    void Wait(TApplication& App) override;
    int MsToNextTimer(std::int64_t NowMs) const;
    int MsToNextWake() const;

    std::int64_t FStartMs = 0;  // on the backend's clock (SdlClock.h)
    bool FX11 = false;
    // Window pixels per game pixel along each side: the desktop's scale on X11.
    double FScale = 1;
    SDL_Window* FWindow = nullptr;
    TForm* FForm = nullptr;
    TApplication* FApp = nullptr;  // whose loop runs
    std::unique_ptr<TSdlPainter> FPainter;
    std::vector<TSdlMessageBox*> FBoxes;  // the boxes up, the one answering last
    TFrameGuard FFrameGuard;
    TSdlKeyboard FKeyboard;
    TTimerSchedule FTimers;
    std::unique_ptr<TSdlGamepads> FPads;  // from the window's first frame on
    TGamepadKeys FPadKeys;
    TBoxLoop FBoxLoop{FTimers, *this, FPadKeys};
};
