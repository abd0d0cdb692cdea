/*
 * Routes the backend's key, close, timer and idle calls to the main window's and timers' handlers,
 * and passes message boxes, clock readings and screen sizes back to the backend. Each Handle
 * method runs its work through Dispatch, so a std::exception ends as a message box. TScreen
 * reaches the backend through the global Application, so sizes can be asked for only while a
 * TApplication exists.
 */
#include "Application.h"

#include <algorithm>

#include "Backend.h"
#include "Timer.h"

TApplication* Application = nullptr;
static TScreen TheScreen;
TScreen* Screen = &TheScreen;

TApplication::TApplication(TBackend& Backend) : TComponent(nullptr), FBackend(Backend), FStartTick(Backend.TickCount())
{
    Application = this;
}

// Each delete must take the component off Components(), or the loop would delete the same one
// again.
TApplication::~TApplication()
{
    // The owned components (the main window, shots in flight) go first, while
    // they can still reach the application.
    while (!Components().empty())
        delete Components().back();
    Application = nullptr;
}

void TApplication::Run()
{
    FBackend.RunMessageLoop(*this);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    return FBackend.MessageBox(Text, Caption, Flags);
}

void TApplication::ShowException(const std::exception& E)
{
    FBackend.MessageBox(ErrorBoxText(E.what()), Title, MB_OK | MB_ICONERROR);
}

// "Disk full" gains a full stop; "Stop!" and an empty text stay as they are.
std::string ErrorBoxText(std::string Message)
{
    // Compared as a byte of 0 to 255: the last byte of a UTF-8 letter sorts after '.'.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return Message;
}

void TApplication::EndProcess(int Status)
{
    // Control does not come back: answering No in the tick skips Resume and the score reset.
    throw EProcessEnd{Status};
}

// Started at 0xFFFFFFF0 and read at 0x10, it gives 32.
std::int32_t TApplication::GameClock() const
{
    // Modular difference: correct across the wrap of the system tick count.
    return static_cast<std::int32_t>(FBackend.TickCount() - FStartTick);
}

template <class F>
void TApplication::Dispatch(F&& Handler)
{
    try {
        Handler();
    } catch (const std::exception& E) {
        ShowException(E);
    }
}

void TApplication::HandleKeyDown(WORD Key)
{
    Dispatch([&] {
        if (MainForm != nullptr && MainForm->OnKeyDown)
            MainForm->OnKeyDown(MainForm, Key, 0);
    });
}

void TApplication::HandleCloseRequest()
{
    Dispatch([&] {
        if (MainForm != nullptr)
            MainForm->Close();
    });
}

void TApplication::HandleTimer(TTimer* Timer)
{
    Dispatch([&] {
        if (Timer->Enabled && Timer->OnTimer)
            Timer->OnTimer(Timer);
    });
}

void TApplication::HandleIdle()
{
    Dispatch([&] {
        bool Done = true;
        if (OnIdle)
            OnIdle(this, Done);
    });
}

void TApplication::InsertTimer(TTimer* Timer)
{
    FTimers.push_back(Timer);
}

void TApplication::RemoveTimer(TTimer* Timer)
{
    // A timer that is not in the list changes nothing.
    FTimers.erase(std::remove(FTimers.begin(), FTimers.end(), Timer), FTimers.end());
}

int TScreen::Width() const
{
    return Application->Backend().ScreenWidth();
}

int TScreen::Height() const
{
    return Application->Backend().ScreenHeight();
}
