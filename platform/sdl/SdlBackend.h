// The game on SDL2: the window and its drawing, the pads, close requests, the
// system tick and the timers at the original's pace, the message boxes with the
// message loop that runs on while one is up, and the routing of the events to
// the game's window and the boxes; the held keys and Ctrl's repeats are the
// keyboard's (SdlKeyboard.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "SdlKeyboard.h"
#include "platform/Backend.h"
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
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override;
    void CaptionChanged(TForm& Form) override;
    // Raises Exception when the window cannot be opened.
    void RunMessageLoop(TApplication& App) override;

private:
    std::int64_t SystemTicks() const override;
    void OpenWindow(TForm& Form);
    void Place(const TForm& Form);
    // The events, then the released keys SDL forgot, the Ctrl repeats and
    // the pads' keys.
    void DeliverEvents(const TLoop& Loop) override;
    void Deliver(TApplication& App, const SDL_Event& Event);
    void PressPadKeys(TApplication& App);
    void Draw(TApplication& App) override;
    void Wait(TApplication& App) override;
    int MsToNextTimer() const;
    int MsToNextWake() const;

    std::chrono::steady_clock::time_point FStart;
    bool FX11 = false;
    // Window pixels per game pixel along each side: 2 on a high-density X desktop.
    int FScale = 1;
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
};

// Says why the game cannot go on: one line on standard error, and the standard
// error box where there is a display to show it on.
void ReportFatalError(const std::string& Title, const std::exception& E);
