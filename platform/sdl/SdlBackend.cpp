#include "SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "KeyMap.h"
#include "SdlGamepads.h"
#include "SdlMessageBox.h"
#include "SdlPainter.h"
#include "Termination.h"
#include "x11/DesktopScale.h"
#include "x11/ErrorHandler.h"
#include "x11/WindowHints.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/kit/StandardError.h"
#include "platform/kit/SystemTick.h"

namespace {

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

void WakeLoop()
{
    SDL_Event Quit{};
    Quit.type = SDL_QUIT;
    SDL_PushEvent(&Quit);
}

void SetHints()
{
    // Before SDL starts: it keeps the handler it finds, and puts it back as
    // it closes its connections, where that error may still be read.
    IgnoreLateWakeupErrors();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A close request must reach the close handler, not end the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An ordinary window: the screen saver and the compositor are the desktop's business.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // On Wayland the desktop finds the game's entry, its name and icon, by
    // the window's app id: the entry's own id, unless the player names
    // another. SDL 2.26 reads it from the environment only. (X11 finds the
    // entry by the window's class, which stays the program's name.)
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZARNOK_APP_ID, 0);
}

// A box that cannot be shown ends the game with a failure; a signal that
// comes while it ends must not make that a success.
[[noreturn]] void EndForFailedBox(const std::exception& E)
{
    Termination::Failing();
    BoxFailed(E);
}

// On X11 the window's own surface without a renderer: no OpenGL stack
// loaded, and no window made anew for one, which would lose what the game
// told the window manager. Wayland has no such surface: SDL presents it
// through a renderer there, which must enlarge it pixel for pixel on a
// high-density screen. Whether the driver is X11's.
bool ChooseDrawing(const char* Driver)
{
    const bool X11 = SDL_strcasecmp(Driver, "x11") == 0;
    if (X11)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    return X11;
}

// Any event that belongs to a window: which one; 0 for the others.
Uint32 WindowOf(const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Event.key.windowID;
    case SDL_TEXTEDITING: return Event.edit.windowID;
    case SDL_TEXTINPUT: return Event.text.windowID;
    case SDL_MOUSEMOTION: return Event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Event.button.windowID;
    case SDL_MOUSEWHEEL: return Event.wheel.windowID;
    case SDL_WINDOWEVENT: return Event.window.windowID;
    default: return 0;
    }
}

}  // namespace

TSdlBackend::TSdlBackend()
{
    Termination::Block();
    SetHints();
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
    const bool Started = SDL_Init(SDL_INIT_VIDEO) == 0;
    Termination::Watch();
    if (!Started) {
        if (!Chosen)
            throw Exception(NoDisplay());
        Fail("Cannot start the video system");
    }
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (Driver == nullptr || (!Chosen && ShowsNothing(Driver))) {
        SDL_Quit();
        throw Exception(NoDisplay());
    }
    FX11 = ChooseDrawing(Driver);
    FStart = std::chrono::steady_clock::now();
}

TSdlBackend::~TSdlBackend()
{
    Termination::SetWaker(nullptr);
    FPads.reset();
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
    return TickCountAfter(SystemTicks());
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

// As the original's modal loop: the message loop runs on while the box is up,
// only without the idle event, and the main window takes no input.
int TSdlBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    if (Termination::Requested())
        throw EProcessEnd{0};
    if (FApp != nullptr && FApp->Terminated())
        return IDCLOSED;
    std::unique_ptr<TSdlMessageBox> Box;
    try {
        Box = std::make_unique<TSdlMessageBox>(FWindow, Text, Caption, Flags, FScale, FKeyboard.KeysHeldNow());
    } catch (const std::exception& E) {
        EndForFailedBox(E);
    }
    if (FApp == nullptr)
        return Box->RunAlone();

    FBoxes.push_back(Box.get());
    FPadKeys.BoxesChanged(true);
    struct TPop {
        TSdlBackend& Backend;
        ~TPop()
        {
            Backend.FBoxes.pop_back();
            Backend.FPadKeys.BoxesChanged(!Backend.FBoxes.empty());
        }
    } Pop{*this};
    const TLoop Loop{*FApp, &Box->State()};
    while (!Loop.Over())
        RunLoopRound(Loop, FTimers, *this);
    const int Answer = Box->Answered() ? Box->Answer() : IDCLOSED;
    Box.reset();
    // A signal ended the box: end without a word.
    if (Termination::Requested())
        throw EProcessEnd{0};
    // The focus goes back to the window under the box.
    if (FBoxes.size() > 1) {
        FBoxes[FBoxes.size() - 2]->Raise();
    } else if (FWindow != nullptr) {
        SDL_RaiseWindow(FWindow);
        SDL_SetWindowInputFocus(FWindow);
    }
    if (FPainter != nullptr)
        FPainter->Invalidate();
    return Answer;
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
    OfferBorderIcons(FWindow, Form.BorderIcons, Form.BorderStyle == bsSizeable);
    FKeyboard.Attach(FWindow);
    FPainter = std::make_unique<TSdlPainter>(FWindow, FScale);
    // Shown first, then drawn: the first frame costs some 8 ms, most of it
    // the first touch of the window's new pixel memory. Meanwhile the window
    // shows the form's colour.
    SetX11Background(FWindow, Form.Color);
    SDL_ShowWindow(FWindow);
    FPainter->Paint(Form);
    SetX11Background(FWindow, std::nullopt);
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

// What the pads pressed: to the game as its keys, or to the box up as its keys.
void TSdlBackend::PressPadKeys(TApplication& App)
{
    const auto Now = static_cast<std::int64_t>(SDL_GetTicks64());
    for (TPadPress Press = FPadKeys.Take(Now); Press.Key != 0 && !App.Terminated(); Press = FPadKeys.Take(Now)) {
        if (FBoxes.empty())
            App.HandleKeyDown(Press.Key);
        else
            FBoxes.back()->PressKey(Press.Key);
        if (!FBoxes.empty() && FBoxes.back()->Answered())
            return;  // what comes next is the next box's or the game's
    }
}

void TSdlBackend::Deliver(TApplication& App, const SDL_Event& Event)
{
    if (Event.type == SDL_QUIT) {  // the session is ending, or a signal came
        App.Terminate();
        return;
    }
    if (FPads != nullptr && FPads->Handle(Event, FPadKeys, static_cast<std::int64_t>(SDL_GetTicks64())))
        return;
    if ((Event.type == SDL_KEYDOWN || Event.type == SDL_KEYUP) && !FKeyboard.TrackKey(Event.key, !FBoxes.empty()))
        return;
    const Uint32 Window = WindowOf(Event);
    if (!FBoxes.empty() && Event.type == SDL_KEYUP) {
        // Released for every box, whichever window SDL names.
        for (TSdlMessageBox* Box : FBoxes)
            Box->Handle(Event);
        return;
    }
    if (!FBoxes.empty()) {
        // While a box is up the main window is disabled: it is only drawn
        // again, and a click on it brings the box back to the front. Boxes
        // under the last one are drawn again too.
        TSdlMessageBox* Answering = FBoxes.back();
        // A key for which SDL names no window came while none of the game's
        // windows had the focus as SDL knows it: the box holds the keyboard.
        const bool ForTheBox = Window == Answering->WindowId() ||
                               (Event.type == SDL_KEYDOWN && (Window == 0 || Answering->Takes(Event.key)));
        if (ForTheBox) {
            Answering->Handle(Event);
            return;
        }
        const bool Redraw = Event.type == SDL_WINDOWEVENT && NeedsRedraw(Event.window);
        for (TSdlMessageBox* Box : FBoxes)
            if (Redraw && Window == Box->WindowId())
                Box->Handle(Event);
        if (Window != SDL_GetWindowID(FWindow))
            return;
        if (Redraw)
            FPainter->Invalidate();
        else if (Event.type == SDL_MOUSEBUTTONDOWN)
            Answering->Raise();
        return;
    }
    switch (Event.type) {
    case SDL_KEYDOWN:  // auto-repeats too, as the original's key-down messages
        // Just after a box has gone SDL may not yet know that the focus is
        // back on the game's window: it names no window for the key then.
        if (Event.key.windowID == SDL_GetWindowID(FWindow) || Event.key.windowID == 0)
            App.HandleKeyDown(VirtualKey(Event.key.keysym.sym, Event.key.keysym.mod));
        break;
    case SDL_WINDOWEVENT:
        if (Event.window.windowID != SDL_GetWindowID(FWindow))
            break;
        if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
            App.HandleCloseRequest();
        else if (Event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            FKeyboard.StopCtrlRepeat();  // the keyboard has gone to another program
        else if (Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            FKeyboard.ReadCtrlPace();
        else if (NeedsRedraw(Event.window))
            FPainter->Invalidate();
        break;
    default:
        break;
    }
}

int TSdlBackend::MsToNextTimer() const
{
    const std::int64_t Due = FTimers.NextDue();
    if (Due < 0)
        return -1;  // nothing but events to wait for
    const auto Now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - FStart);
    const std::int64_t Us = Due * SystemTickUs - Now.count();
    return Us <= 0 ? 0 : static_cast<int>((Us + 999) / 1000);
}

// Until the next timer, the next made-up repeat of Ctrl, the next repeat of
// a pad's button or the pads' next reading, whichever comes first.
int TSdlBackend::MsToNextWake() const
{
    int Soonest = MsToNextTimer();
    const auto Now = static_cast<std::int64_t>(SDL_GetTicks64());
    const int Repeats[] = {FKeyboard.MsToNextRepeat(), FPadKeys.MsToNext(Now),
                           FPads != nullptr ? FPads->MsToNextUpdate(Now) : -1};
    for (int Repeat : Repeats)
        if (Repeat >= 0 && (Soonest < 0 || Repeat < Soonest))
            Soonest = Repeat;
    return Soonest;
}

void TSdlBackend::Draw(TApplication& App)
{
    FFrameGuard.Draw(App, [this] { FPainter->Paint(*FForm); });
    for (TSdlMessageBox* Box : FBoxes) {
        try {
            Box->Paint();
        } catch (const std::exception& E) {
            EndForFailedBox(E);
        }
    }
}

void TSdlBackend::DeliverEvents(const TLoop& Loop)
{
    if (FPads != nullptr)
        FPads->Update(static_cast<std::int64_t>(SDL_GetTicks64()));
    SDL_Event Event;
    while (!Loop.Over() && SDL_PollEvent(&Event))
        Deliver(Loop.App, Event);
    if (Loop.Over())
        return;
    FKeyboard.WatchForgottenKeys([&](const SDL_Event& Released) { Deliver(Loop.App, Released); });
    if (Loop.Over())
        return;
    FKeyboard.RepeatCtrl(Loop.App, !FBoxes.empty());
    if (Loop.Over())
        return;
    PressPadKeys(Loop.App);
}

// Until the next timer is due or an event comes.
void TSdlBackend::Wait(TApplication& App)
{
    SDL_Event Event;
    const int Timeout = MsToNextWake();
    if (Timeout != 0 && SDL_WaitEventTimeout(&Event, Timeout))
        Deliver(App, Event);
}

void TSdlBackend::RunMessageLoop(TApplication& App)
{
    if (App.MainForm == nullptr)
        return;
    OpenWindow(*App.MainForm);
    // After the window's first frame: starting the pads does not slow the start.
    FPads = std::make_unique<TSdlGamepads>();
    FApp = &App;
    Termination::SetWaker(WakeLoop);
    if (Termination::Requested())  // came before there was a loop to wake
        App.Terminate();
    while (!App.Terminated())
        RunLoopRound(TLoop{App}, FTimers, *this);
    FApp = nullptr;
}

void ReportFatalError(const std::string& Title, const std::exception& E)
{
    const std::string Message = ErrorBoxText(E.what());
    Termination::Failing();
    Termination::Watch();  // where the game failed before SDL's video had started
    SayOnStandardError(Message);
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return;
    // The driver that failed may be the one the player chose: the box shows
    // on whatever display there is.
    SetHints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Set("DISPLAY") ? "x11" : "wayland", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
    }
    ChooseDrawing(SDL_GetCurrentVideoDriver());
    Termination::SetWaker(WakeLoop);
    // A signal that came already ends the game at once, as it ends the box.
    if (!Termination::Requested()) {
        try {
            TSdlMessageBox Box(nullptr, Message, Title, MB_OK | MB_ICONERROR, 1);
            Box.RunAlone();
        } catch (const std::exception&) {
            // Standard error has said it already.
        }
    }
    Termination::SetWaker(nullptr);
    SDL_Quit();
}
