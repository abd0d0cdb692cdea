// The port the class library calls: what a window system must provide to run
// the game: the clock, the screen, message boxes, the caption, the message
// loop. Each backend gives one (SDL, Win32, the page); the headless one lets
// tests script the clock and the answers.
#pragma once

#include <cstdint>
#include <string>

class TApplication;
class TForm;

class TBackend {
public:
    virtual ~TBackend() = default;

    // The system tick count in milliseconds; wraps around at 2^32.
    virtual std::uint32_t TickCount() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Modal box with MB_OK or MB_YESNO (MB_ICONERROR for the error box);
    // returns IDOK, IDYES, IDNO, or IDCLOSED when closed without an answer.
    // The game calls it from its handlers inside RunMessageLoop (most often
    // a timer's), or before that loop runs. As under the original's modal
    // box, the message loop runs on while it is up: the timers fire and the
    // window is drawn, without the idle event, and the main window takes no
    // input. So a handler it calls may ask another box, which answers first.
    // Its answer ends it, or the application ending (IDCLOSED).
    virtual int MessageBox(const std::string& Text, const std::string& Caption, int Flags) = 0;
    virtual void CaptionChanged(TForm& Form) = 0;
    // Shows the main form and handles messages until the application terminates.
    virtual void RunMessageLoop(TApplication& App) = 0;
};
