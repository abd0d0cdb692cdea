// The game on the Win32 API: a fixed-frame window drawn with GDI, its keys and
// close requests, SetTimer for the timers, the system's message boxes, the
// tick count in the system tick's 1/64 s steps, and the pads XInput reports.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/kit/FrameGuard.h"
#include "platform/kit/ChangedAreas.h"
#include "platform/kit/GamepadKeys.h"

class TTimer;
class TWin32Painter;
class TXInputPads;
struct HWND__;

class TWin32Backend : public TBackend {
public:
    TWin32Backend();
    ~TWin32Backend() override;
    TWin32Backend(const TWin32Backend&) = delete;
    TWin32Backend& operator=(const TWin32Backend&) = delete;

    std::uint32_t TickCount() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override;
    void CaptionChanged(TForm& Form) override;
    // Raises Exception when the window or its timer cannot be made.
    void RunMessageLoop(TApplication& App) override;

    // Called by the window procedure.
    std::intptr_t HandleMessage(HWND__* Window, unsigned Message, std::uintptr_t WParam, std::intptr_t LParam);

private:
    void OpenWindow(TForm& Form);
    // WM_DPICHANGED: the window is on a monitor of Dpi now; Suggested is
    // where the system would put it.
    void DensityChanged(unsigned Dpi, const TArea& Suggested);
    void KeepTheClientArea();
    void SetTimers();
    void Update();
    void RethrowPending();
    std::int64_t SystemTicks() const;
    void ReadPads();
    bool InFront() const;

    std::int64_t FFrequency = 1;  // performance counter ticks per second
    std::int64_t FStart = 0;
    // The monitor's pixels to the form's: its dpi over 96, or less where the
    // window would not fit at that.
    double FScale = 1;
    HWND__* FWindow = nullptr;
    TApplication* FApp = nullptr;
    std::unique_ptr<TWin32Painter> FPainter;
    std::map<const TTimer*, unsigned> FTimerIntervals;  // the timers set, with their intervals
    int FBoxesUp = 0;             // message boxes whose loops run
    TFrameGuard FFrameGuard;
    // An exception may not unwind through the system's frames: the window
    // procedure keeps it here and the loop raises it again outside them.
    std::exception_ptr FPending;
    std::unique_ptr<TXInputPads> FPads;  // null without XInput
    TGamepadKeys FPadKeys;
    std::int64_t FPadsReadAt = -1;  // the system tick of the last reading
    unsigned FPadTimerMs = 0;       // the pad timer's interval now
};

// Says why the game cannot go on: one line on standard error, and the
// standard error box.
void ReportFatalError(const std::string& Title, const std::exception& E);
