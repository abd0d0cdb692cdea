// The game on SDL2: the window and its drawing, the keys, close requests, the
// system tick and the timers at the original's pace, native message boxes.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

class TTimer;
class TSdlPainter;
struct SDL_Window;
union SDL_Event;

class TSdlBackend : public TBackend {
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
    std::int64_t SystemTicks() const;
    void OpenWindow(TForm& Form);
    void Place(const TForm& Form);
    void Deliver(TApplication& App, const SDL_Event& Event);
    void FireTimers(TApplication& App);
    int MsToNextTimer() const;
    void DropInputMadeDuringBox();

    std::chrono::steady_clock::time_point FStart;
    bool FX11 = false;
    // Window pixels per game pixel along each side: 2 on a high-density X desktop.
    int FScale = 1;
    SDL_Window* FWindow = nullptr;
    TForm* FForm = nullptr;
    std::unique_ptr<TSdlPainter> FPainter;
    std::map<const TTimer*, std::int64_t> FTimerDue;  // system tick at which each timer fires next
    std::vector<TTimer*> FTimers;  // the timers being fired, kept so the loop allocates nothing
};

// Says why the game cannot go on: one line on standard error, and the standard
// error box where there is a display to show it on.
void ReportFatalError(const std::string& Title, const std::exception& E);
