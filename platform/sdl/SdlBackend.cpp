#include "SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DesktopScale.h"
#include "FrameExtents.h"
#include "KeyMap.h"
#include "SdlPainter.h"
#include "Termination.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

// The system tick of the original platform: its timers and its tick count
// both move in these steps, and that sets the game's pace.
constexpr std::int64_t SystemTickUs = 15625;  // 1/64 s

[[noreturn]] void Fail(const std::string& What)
{
    throw Exception(What + ": " + SDL_GetError());
}

bool Set(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value != nullptr && *Value != '\0';
}

// SDL falls back to drivers that show nothing when it finds no display; the
// game would then run unseen.
bool ShowsNothing(const char* Driver)
{
    static const char* const Invisible[] = {"offscreen", "dummy", "evdev"};
    for (const char* Name : Invisible)
        if (SDL_strcasecmp(Driver, Name) == 0)
            return true;
    return false;
}

std::string NoDisplay()
{
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return "No display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)";
    const char* Display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    return std::string("Cannot connect to the display ") + Display;
}

// The platform's message box: no icon unless it is the error box, Return
// answers the first button. SDL's X11 box cannot move between buttons from
// the keyboard, so Escape answers No (or OK).
int ShowBox(SDL_Window* Parent, const std::string& Text, const std::string& Caption, int Flags, int& Button)
{
    SDL_MessageBoxButtonData Buttons[2];
    int Count;
    if ((Flags & 0x0F) == MB_YESNO) {
        Buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        Buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        Count = 2;
    } else {
        Buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
        Count = 1;
    }
    SDL_MessageBoxData Box{};
    Box.flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT | ((Flags & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : 0);
    Box.window = Parent;
    Box.title = Caption.c_str();
    Box.message = Text.c_str();
    Box.numbuttons = Count;
    Box.buttons = Buttons;
    Button = -1;
    return SDL_ShowMessageBox(&Box, &Button);
}

void WakeLoop()
{
    SDL_Event Quit{};
    Quit.type = SDL_QUIT;
    SDL_PushEvent(&Quit);
}

}  // namespace

TSdlBackend::TSdlBackend()
{
    Termination::Start();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A close request must reach the close handler, not end the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An ordinary window: the screen saver and the compositor are the desktop's business.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Unless the player names a driver, the game plays where the session
    // says there is a display, and tries no other: probing for Wayland where
    // there is none makes its library complain on standard error.
    const bool Chosen = Set("SDL_VIDEODRIVER");
    if (!Chosen) {
        if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
            throw Exception(NoDisplay());
        if (!Set("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (!Chosen)
            throw Exception(NoDisplay());
        Fail("Cannot start the video system");
    }
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (Driver == nullptr || (!Chosen && ShowsNothing(Driver))) {
        SDL_Quit();
        throw Exception(NoDisplay());
    }
    // On X11 the window's own surface without a renderer: no OpenGL stack
    // loaded. Wayland has no such surface: SDL presents it through a renderer
    // there, which must enlarge it pixel for pixel on a high-density screen.
    FX11 = SDL_strcasecmp(Driver, "x11") == 0;
    if (FX11)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    FStart = std::chrono::steady_clock::now();
}

TSdlBackend::~TSdlBackend()
{
    Termination::SetWaker(nullptr);
    FPainter.reset();
    if (FWindow != nullptr)
        SDL_DestroyWindow(FWindow);
    SDL_Quit();
}

std::int64_t TSdlBackend::SystemTicks() const
{
    const auto Us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - FStart);
    return Us.count() / SystemTickUs;
}

std::uint32_t TSdlBackend::TickCount()
{
    // Whole milliseconds at the last system tick: 0, 15, 31, 46, 62, ...
    return static_cast<std::uint32_t>(SystemTicks() * SystemTickUs / 1000);
}

int TSdlBackend::ScreenWidth()
{
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(0, &Bounds) != 0)
        Fail("Cannot read the screen's size");
    return Bounds.w;
}

int TSdlBackend::ScreenHeight()
{
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(0, &Bounds) != 0)
        Fail("Cannot read the screen's size");
    return Bounds.h;
}

void TSdlBackend::CaptionChanged(TForm& Form)
{
    if (FWindow != nullptr && &Form == FForm)
        SDL_SetWindowTitle(FWindow, Form.Caption().c_str());
}

int TSdlBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    if (Termination::Requested())
        throw EProcessEnd{0};
    // The box shows over what the game did last.
    if (FPainter != nullptr)
        FPainter->Paint(*FForm);
    int Button = -1;
    const int Result = ShowBox(FWindow, Text, Caption, Flags, Button);
    // The signal killed the box: end without a word.
    if (Termination::Requested())
        throw EProcessEnd{0};
    if (FPainter != nullptr) {
        DropInputMadeDuringBox();
        FPainter->Invalidate();
    }
    if (Result != 0)
        Fail("Cannot show a message box");
    return Button == IDOK || Button == IDYES || Button == IDNO ? Button : IDCLOSED;
}

// While a box is up the main window is disabled: what was pressed or asked of
// it meanwhile, and has waited in the queue, must not reach the game.
void TSdlBackend::DropInputMadeDuringBox()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    std::vector<SDL_Event> Kept;
    SDL_Event Event;
    while (SDL_PeepEvents(&Event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1)
        if (Event.window.event != SDL_WINDOWEVENT_CLOSE)
            Kept.push_back(Event);
    for (SDL_Event& K : Kept)
        SDL_PeepEvents(&K, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void TSdlBackend::OpenWindow(TForm& Form)
{
    // Hidden until it has its size and place. On Wayland a high-density
    // screen gets a window of twice the pixels, which SDL fills.
    const Uint32 Flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
                         (Form.BorderStyle == bsSizeable ? SDL_WINDOW_RESIZABLE : 0);
    FWindow = SDL_CreateWindow(Form.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               Form.ClientWidth, Form.ClientHeight, Flags);
    if (FWindow == nullptr)
        Fail("Cannot open the game's window");
    FScale = DesktopScale(FWindow);
    if (FScale != 1)
        SDL_SetWindowSize(FWindow, Form.ClientWidth * FScale, Form.ClientHeight * FScale);
    if (FX11)
        Place(Form);
    FForm = &Form;
    if (!Form.Icon.Empty()) {
        SDL_Surface* Icon = SDL_CreateRGBSurfaceWithFormatFrom(Form.Icon.Pixels.data(), Form.Icon.Width,
                                                               Form.Icon.Height, 32, Form.Icon.Width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (Icon != nullptr) {
            SDL_SetWindowIcon(FWindow, Icon);
            SDL_FreeSurface(Icon);
        }
    }
    FPainter = std::make_unique<TSdlPainter>(FWindow, FScale);
    FPainter->Paint(Form);
    SDL_ShowWindow(FWindow);
    // Raw keys only: no input method between the player and the ship.
    SDL_StopTextInput();
}

// The form's place is its outer frame's, and the form is centred on the
// primary display. The frame the window manager draws takes the place of the
// form's: centred on the same point. With no manager there is no frame, and
// the client area sits where the form's frame would hold it.
void TSdlBackend::Place(const TForm& Form)
{
    SDL_Rect Display{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &Display);
    const int CentreX = Display.x + Form.Left + Form.Width() / 2;
    const int CentreY = Display.y + Form.Top + Form.Height() / 2;
    const int W = Form.ClientWidth * FScale, H = Form.ClientHeight * FScale;
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    int X, Y;
    if (AskFrameExtents(FWindow) && SDL_GetWindowBordersSize(FWindow, &Top, &Left, &Bottom, &Right) == 0) {
        X = CentreX - (Left + W + Right) / 2 + Left;
        Y = CentreY - (Top + H + Bottom) / 2 + Top;
    } else {
        X = CentreX - Form.Width() * FScale / 2 + TForm::FrameWidth * FScale;
        Y = CentreY - Form.Height() * FScale / 2 + (TForm::FrameWidth + TForm::CaptionHeight) * FScale;
    }
    // SDL places the client area, inside the frame it knows of.
    SDL_SetWindowPosition(FWindow, X, Y);
}

void TSdlBackend::Deliver(TApplication& App, const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_KEYDOWN:  // auto-repeats too, as the original's key-down messages
        if (Event.key.windowID == SDL_GetWindowID(FWindow))
            App.HandleKeyDown(VirtualKey(Event.key.keysym.sym, Event.key.keysym.mod));
        break;
    case SDL_WINDOWEVENT:
        if (Event.window.windowID != SDL_GetWindowID(FWindow))
            break;
        if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
            App.HandleCloseRequest();
        else if (Event.window.event == SDL_WINDOWEVENT_EXPOSED || Event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 Event.window.event == SDL_WINDOWEVENT_SHOWN || Event.window.event == SDL_WINDOWEVENT_RESTORED)
            FPainter->Invalidate();
        break;
    case SDL_QUIT:  // the session is ending, or a signal came
        App.Terminate();
        break;
    default:
        break;
    }
}

namespace {

// Like the system's timers: due after Interval, on a system tick, never more
// often than once a tick, and a late one fires once, not once per tick missed.
std::int64_t TicksOf(const TTimer& Timer)
{
    const std::int64_t Us = static_cast<std::int64_t>(Timer.Interval) * 1000;
    return std::max<std::int64_t>(1, (Us + SystemTickUs - 1) / SystemTickUs);
}

}  // namespace

void TSdlBackend::FireTimers(TApplication& App)
{
    const std::int64_t Now = SystemTicks();
    // A handler may create or destroy timers: walk a copy, check each is still there.
    FTimers.assign(App.Timers().begin(), App.Timers().end());
    for (auto It = FTimerDue.begin(); It != FTimerDue.end();) {
        if (std::find(FTimers.begin(), FTimers.end(), It->first) == FTimers.end())
            It = FTimerDue.erase(It);
        else
            ++It;
    }
    for (TTimer* Timer : FTimers) {
        if (App.Terminated())
            return;
        const auto& Current = App.Timers();
        if (std::find(Current.begin(), Current.end(), Timer) == Current.end())
            continue;
        if (!Timer->Enabled || Timer->Interval == 0) {
            FTimerDue.erase(Timer);
            continue;
        }
        auto Found = FTimerDue.try_emplace(Timer, Now + TicksOf(*Timer));
        if (Found.second || Now < Found.first->second)
            continue;
        Found.first->second = Now + TicksOf(*Timer);
        App.HandleTimer(Timer);
    }
}

int TSdlBackend::MsToNextTimer() const
{
    if (FTimerDue.empty())
        return -1;  // nothing but events to wait for
    std::int64_t Due = FTimerDue.begin()->second;
    for (const auto& Entry : FTimerDue)
        Due = std::min(Due, Entry.second);
    const auto Now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - FStart);
    const std::int64_t Us = Due * SystemTickUs - Now.count();
    return Us <= 0 ? 0 : static_cast<int>((Us + 999) / 1000);
}

void TSdlBackend::RunMessageLoop(TApplication& App)
{
    if (App.MainForm == nullptr)
        return;
    OpenWindow(*App.MainForm);
    Termination::SetWaker(WakeLoop);
    if (Termination::Requested())  // came before there was a loop to wake
        App.Terminate();

    SDL_Event Event;
    while (!App.Terminated()) {
        while (!App.Terminated() && SDL_PollEvent(&Event))
            Deliver(App, Event);
        if (App.Terminated())
            break;
        FireTimers(App);
        if (App.Terminated())
            break;
        // The queue is empty: the idle event, once, then draw what changed.
        App.HandleIdle();
        if (App.Terminated())
            break;
        FPainter->Paint(*FForm);
        const int Timeout = MsToNextTimer();
        if (Timeout != 0 && SDL_WaitEventTimeout(&Event, Timeout))
            Deliver(App, Event);
    }
}

void ReportFatalError(const std::string& Title, const std::exception& E)
{
    std::string Message = ErrorBoxText(E.what());
    std::replace(Message.begin(), Message.end(), '\n', ' ');
    std::fprintf(stderr, "zarnok: %s\n", Message.c_str());
    std::fflush(stderr);
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
        int Button;
        ShowBox(nullptr, Message, Title, MB_OK | MB_ICONERROR, Button);
    }
}
