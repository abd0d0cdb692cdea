// The application object: title, main window, message loop with its idle
// event, message boxes, the standard error box, and the end of the process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Components.h"
#include "Form.h"

class TBackend;
class TTimer;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// Thrown to end the process with a status; deliberately not an Exception, so
// that no message loop catches it on its way out to main.
struct EProcessEnd {
    int Status;
};

class TApplication : public TComponent {
public:
    explicit TApplication(TBackend& Backend);
    ~TApplication() override;

    std::string Title;
    TForm* MainForm = nullptr;
    TIdleEvent OnIdle;

    TBackend& Backend() const { return FBackend; }

    // Creates a form owned by the application, stores it in Ref, then runs its
    // OnCreate; the first form created becomes the main window.
    template <class TFormClass, class... Args>
    void CreateForm(TFormClass*& Ref, Args&&... Arguments)
    {
        Ref = new TFormClass(this, std::forward<Args>(Arguments)...);
        if (MainForm == nullptr)
            MainForm = Ref;
        if (Ref->OnCreate)
            Ref->OnCreate(Ref);
    }
    void Run();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

    int MessageBox(const std::string& Text, const std::string& Caption, int Flags);
    void ShowException(const std::exception& E);
    // Ends the process at once with Status; nothing further is shown.
    [[noreturn]] void EndProcess(int Status);

    // Milliseconds since the application started.
    std::int32_t GameClock() const;

    // What the message loop delivers. An exception a handler raises is shown
    // in the standard error box and the program goes on.
    void HandleKeyDown(WORD Key);
    void HandleCloseRequest();
    void HandleTimer(TTimer* Timer);
    void HandleIdle();

    const std::vector<TTimer*>& Timers() const { return FTimers; }
    void InsertTimer(TTimer* Timer);
    void RemoveTimer(TTimer* Timer);

private:
    template <class F>
    void Dispatch(F&& Handler);

    TBackend& FBackend;
    std::uint32_t FStartTick;
    bool FTerminated = false;
    std::vector<TTimer*> FTimers;
};

class TScreen {
public:
    int Width() const;
    int Height() const;
};

// The text of the standard error box: the message, with a full stop added
// when its last character sorts after '.'.
std::string ErrorBoxText(std::string Message);

extern TApplication* Application;
extern TScreen* Screen;
