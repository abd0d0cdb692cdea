#include "Win32Backend.h"

// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/kit/StandardError.h"
#include "platform/Timer.h"

#include <windows.h>
#undef MessageBox

#include <algorithm>
#include <cstring>

#include "MonitorDpi.h"
#include "Win32Error.h"
#include "Win32Painter.h"
#include "WindowScale.h"
#include "XInputPads.h"
#include "platform/kit/PadPresses.h"
#include "platform/kit/ScreenScale.h"
#include "platform/kit/SystemTick.h"

namespace {

const char* const WindowClass = "TForm1";
// The frame of a fixed-size window with a caption and the system menu only.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// The timer that reads the pads, at the kit's pace for pads. The
// application's timers have their addresses for ids, which are never this.
constexpr UINT_PTR PadTimer = 1;

TFormSize SizeOf(const TForm& Form)
{
    return TFormSize{Form.ClientWidth, Form.ClientHeight, Form.Width(), Form.Height()};
}

// Ends the message boxes up on this thread, answering none: an exception is
// on its way out of their loops.
BOOL CALLBACK EndBox(HWND Window, LPARAM /*Unused*/)
{
    char Class[16] = "";
    if (GetClassNameA(Window, Class, sizeof Class) != 0 && std::strcmp(Class, "#32770") == 0)
        EndDialog(Window, 0);
    return TRUE;
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto* Backend = reinterpret_cast<TWin32Backend*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
    if (Message == WM_NCCREATE) {
        Backend = static_cast<TWin32Backend*>(reinterpret_cast<CREATESTRUCTA*>(LParam)->lpCreateParams);
        SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Backend));
    }
    if (Backend == nullptr)
        return DefWindowProcA(Window, Message, WParam, LParam);
    return Backend->HandleMessage(Window, Message, WParam, LParam);
}

}  // namespace

TWin32Backend::TWin32Backend()
{
    LARGE_INTEGER Value;
    QueryPerformanceFrequency(&Value);
    FFrequency = Value.QuadPart;
    QueryPerformanceCounter(&Value);
    FStart = Value.QuadPart;
    // The program says in its manifest that it follows each monitor's own
    // density: the form is centred by the primary monitor's, where the
    // window opens.
    FScale = std::max(1.0, DpiOfMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)) / 96.0);
}

TWin32Backend::~TWin32Backend()
{
    // The application is gone by now: the window's last messages must not reach it.
    FApp = nullptr;
    FPainter.reset();
    if (FWindow != nullptr)
        DestroyWindow(FWindow);
}

// Whole system ticks since start, without overflow however long the program runs.
std::int64_t TWin32Backend::SystemTicks() const
{
    LARGE_INTEGER Now;
    QueryPerformanceCounter(&Now);
    const std::int64_t Counts = Now.QuadPart - FStart;
    const std::int64_t Us = Counts / FFrequency * 1000000 + Counts % FFrequency * 1000000 / FFrequency;
    return Us / SystemTickUs;
}

std::uint32_t TWin32Backend::TickCount()
{
    return TickCountAfter(SystemTicks());
}

// The screen in the form's pixels: at scale 1.5 each is 1.5 of the monitor's.
int TWin32Backend::ScreenWidth()
{
    return static_cast<int>(GetSystemMetrics(SM_CXSCREEN) / FScale);
}

int TWin32Backend::ScreenHeight()
{
    return static_cast<int>(GetSystemMetrics(SM_CYSCREEN) / FScale);
}

void TWin32Backend::CaptionChanged(TForm& Form)
{
    if (FWindow != nullptr && FApp != nullptr && &Form == FApp->MainForm)
        SetWindowTextA(FWindow, Form.Caption().c_str());
}

int TWin32Backend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    int Answer = 0;
    try {
        // The box shows over what the game did last.
        Update();
        // The system disables the owner and runs its own loop, in which the
        // timer's messages keep coming to the window.
        const UINT Style =
            ((Flags & MB_YESNO) != 0 ? MB_YESNO : MB_OK) | ((Flags & MB_ICONERROR) != 0 ? MB_ICONERROR : 0);
        ++FBoxesUp;
        FPadKeys.BoxesChanged(true);
        Answer = MessageBoxA(FWindow, Text.c_str(), Caption.c_str(), Style);
        --FBoxesUp;
        FPadKeys.BoxesChanged(FBoxesUp > 0);
        RethrowPending();
        // The system says 0 when it cannot show the box; wine says -1.
        if (Answer <= 0)
            FailWithWin32Error("Cannot show a message box");
    } catch (const std::exception& E) {
        BoxFailed(E);
    }
    return Answer == IDOK || Answer == IDYES || Answer == IDNO ? Answer : IDCLOSED;
}

void TWin32Backend::OpenWindow(TForm& Form)
{
    const HINSTANCE Instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = Instance;
    Class.hIcon = LoadIconA(Instance, "MAINICON");
    Class.hIconSm = static_cast<HICON>(LoadImageA(Instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), 0));
    Class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    Class.lpszClassName = WindowClass;
    // Registered already when a window was opened before in this program.
    if (RegisterClassExA(&Class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        FailWithWin32Error("Cannot open the game's window");

    // The client area is the form's, scaled; the frame is what this system
    // draws around it at the monitor's density. The window sits where the
    // form's frame is centred, at the scale the form was placed by: a screen
    // too small for that scale has the window smaller, still centred.
    const HMONITOR Primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const unsigned Dpi = DpiOfMonitor(Primary);
    const TWindowScale At = AtDensity(Dpi, SizeOf(Form), FrameAt(Dpi, WindowStyle), WorkAreaOf(Primary));
    const TArea Outer =
        CentredOn(At.Outer, (Form.Left + Form.Width() / 2.0) * FScale, (Form.Top + Form.Height() / 2.0) * FScale);
    FScale = At.Scale;
    FWindow = CreateWindowExA(0, WindowClass, Form.Caption().c_str(), WindowStyle, Outer.Left, Outer.Top, Outer.Width,
                              Outer.Height, nullptr, nullptr, Instance, this);
    if (FWindow == nullptr)
        FailWithWin32Error("Cannot open the game's window");
    FPainter = std::make_unique<TWin32Painter>(FWindow, Form.ClientWidth, Form.ClientHeight, FScale);
    KeepTheClientArea();
    FPainter->Paint(Form);
    ShowWindow(FWindow, SW_SHOW);
    UpdateWindow(FWindow);
    FPads = std::make_unique<TXInputPads>();
    // Read at once: a pad there from the start plays from the start.
    if (!FPads->Load() || SetTimer(FWindow, PadTimer, PadReadIntervalMs, nullptr) == 0)
        FPads.reset();  // the keyboard alone
    else
        FPadTimerMs = PadReadIntervalMs;
}

void TWin32Backend::DensityChanged(unsigned Dpi, const TArea& Suggested)
{
    const TForm& Form = *FApp->MainForm;
    const RECT Rect{Suggested.Left, Suggested.Top, Suggested.Left + Suggested.Width, Suggested.Top + Suggested.Height};
    const TWindowScale After = AfterDensityChange(Dpi, SizeOf(Form), FrameAt(Dpi, WindowStyle),
                                                  WorkAreaOf(MonitorFromRect(&Rect, MONITOR_DEFAULTTONEAREST)), Suggested);
    // The new picture first: the move repaints at once.
    FPainter = std::make_unique<TWin32Painter>(FWindow, Form.ClientWidth, Form.ClientHeight, After.Scale);
    FScale = After.Scale;
    const TArea& Outer = After.Outer;
    SetWindowPos(FWindow, nullptr, Outer.Left, Outer.Top, Outer.Width, Outer.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    KeepTheClientArea();
    Update();
}

// The client area is the scale's, whatever frame the system draws: one
// drawn other than it said (as at a dpi the window has not yet taken) takes
// the difference from the outer size.
void TWin32Backend::KeepTheClientArea()
{
    const TForm& Form = *FApp->MainForm;
    RECT Client, Outer;
    if (GetClientRect(FWindow, &Client) == 0 || GetWindowRect(FWindow, &Outer) == 0)
        return;
    const int Wider = Scaled(Form.ClientWidth, FScale) - Client.right;
    const int Taller = Scaled(Form.ClientHeight, FScale) - Client.bottom;
    if (Wider != 0 || Taller != 0)
        SetWindowPos(FWindow, nullptr, 0, 0, Outer.right - Outer.left + Wider, Outer.bottom - Outer.top + Taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pad plays the game in front only, as the keyboard does.
bool TWin32Backend::InFront() const
{
    const HWND Front = GetForegroundWindow();
    return Front != nullptr && (Front == FWindow || GetWindow(Front, GW_OWNER) == FWindow);
}

// Once a system tick: what the pads pressed goes to the game as its keys,
// or to the box up as its keys, through the box's own loop.
void TWin32Backend::ReadPads()
{
    const std::int64_t Tick = SystemTicks();
    if (Tick == FPadsReadAt)
        return;
    FPadsReadAt = Tick;
    const std::int64_t NowMs = Tick * SystemTickUs / 1000;
    FPads->Poll(NowMs, FPadKeys);
    const UINT Interval = FPads->AnyConnected() ? PadReadIntervalMs : PadLookIntervalMs;
    if (Interval != FPadTimerMs && SetTimer(FWindow, PadTimer, Interval, nullptr) != 0)
        FPadTimerMs = Interval;
    struct TTarget {
        TWin32Backend& Backend;
        explicit TTarget(TWin32Backend& B) : Backend(B) {}
        bool BoxUp() const { return Backend.FBoxesUp > 0; }
        // The box's own loop takes it, as a key typed in the box: its answer
        // comes there, not here.
        bool PressBoxKey(const TPadPress& Press)
        {
            if (!Backend.InFront())
                return false;
            const HWND Focus = GetFocus();
            // Bit 30: the key was down already, as in a held key's repeats.
            const LPARAM Count = 1 | (Press.Repeat ? LPARAM{1} << 30 : 0);
            if (Focus != nullptr)
                PostMessageA(Focus, WM_KEYDOWN, Press.Key, Count);
            return false;
        }
        void PressGameKey(const TPadPress& Press)
        {
            if (!Backend.InFront())
                return;
            Backend.FApp->HandleKeyDown(Press.Key);
            Backend.Update();
        }
    } Target(*this);
    HandOnPadKeys(FPadKeys, NowMs, *FApp, Target);
}

// Gives every enabled timer of the application a system timer, and takes
// it from those that are gone or stopped.
void TWin32Backend::SetTimers()
{
    const auto& Timers = FApp->Timers();
    for (auto It = FTimerIntervals.begin(); It != FTimerIntervals.end();) {
        const TTimer* Timer = It->first;
        const bool Kept = std::find(Timers.begin(), Timers.end(), Timer) != Timers.end() && Timer->Enabled &&
                          Timer->Interval == It->second;
        if (Kept) {
            ++It;
            continue;
        }
        KillTimer(FWindow, reinterpret_cast<UINT_PTR>(Timer));
        It = FTimerIntervals.erase(It);
    }
    for (TTimer* Timer : Timers) {
        if (!Timer->Enabled || Timer->Interval == 0 || FTimerIntervals.count(Timer) != 0)
            continue;
        // The timer's address is its id: WM_TIMER names it.
        if (SetTimer(FWindow, reinterpret_cast<UINT_PTR>(Timer), Timer->Interval, nullptr) == 0)
            throw Exception("Not enough timers available");
        FTimerIntervals[Timer] = Timer->Interval;
    }
}

// After a handler: follow its timers, and draw what it changed.
void TWin32Backend::Update()
{
    if (FPainter == nullptr || FApp->Terminated())
        return;
    SetTimers();
    FFrameGuard.Draw(*FApp, [this] { FPainter->Paint(*FApp->MainForm); });
}

void TWin32Backend::RethrowPending()
{
    if (FPending) {
        std::exception_ptr Pending = FPending;
        FPending = nullptr;
        std::rethrow_exception(Pending);
    }
}

std::intptr_t TWin32Backend::HandleMessage(HWND Window, unsigned Message, std::uintptr_t WParam, std::intptr_t LParam)
{
    if (FPending || FApp == nullptr) {
        // The system would destroy the window, with no question asked: the
        // exception on its way out decides how the game ends.
        if (Message == WM_CLOSE)
            return 0;
        return DefWindowProcA(Window, Message, WParam, LParam);
    }
    try {
        switch (Message) {
        case WM_KEYDOWN:  // auto-repeats too
            FApp->HandleKeyDown(static_cast<WORD>(WParam));
            Update();
            return 0;
        case WM_SYSKEYDOWN:  // F10 and Alt come this way; Alt+F4 goes on to close
            FApp->HandleKeyDown(static_cast<WORD>(WParam));
            Update();
            break;
        case WM_CLOSE:  // the close button, Alt+F4, the system menu, the taskbar
            FApp->HandleCloseRequest();
            Update();
            return 0;
        case WM_TIMER: {
            if (WParam == PadTimer && FPads != nullptr) {
                ReadPads();
                return 0;
            }
            auto* Timer = reinterpret_cast<TTimer*>(WParam);
            if (FTimerIntervals.count(Timer) == 0)
                break;
            const auto& Timers = FApp->Timers();
            if (std::find(Timers.begin(), Timers.end(), Timer) != Timers.end())
                FApp->HandleTimer(Timer);
            Update();
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT Paint;
            HDC Target = BeginPaint(Window, &Paint);
            if (FPainter != nullptr)
                FPainter->Show(Target, Paint.rcPaint);
            EndPaint(Window, &Paint);
            return 0;
        }
        case WM_ERASEBKGND:  // the composed picture covers it all
            return 1;
        case WM_DPICHANGED: {
            const RECT& Suggested = *reinterpret_cast<const RECT*>(LParam);
            DensityChanged(LOWORD(WParam), TArea{Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                                                 Suggested.bottom - Suggested.top});
            return 0;
        }
        default:
            break;
        }
    } catch (...) {
        FPending = std::current_exception();
        // Out of the boxes' loops at once, or the game would wait behind a
        // box that nothing answers any more.
        if (FBoxesUp > 0)
            EnumThreadWindows(GetCurrentThreadId(), EndBox, 0);
        return 0;
    }
    return DefWindowProcA(Window, Message, WParam, LParam);
}

void TWin32Backend::RunMessageLoop(TApplication& App)
{
    if (App.MainForm == nullptr)
        return;
    FApp = &App;
    OpenWindow(*App.MainForm);
    SetTimers();

    MSG Message;
    while (!App.Terminated()) {
        while (!App.Terminated() && PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) {
            if (Message.message == WM_QUIT) {
                App.Terminate();
                break;
            }
            TranslateMessage(&Message);
            DispatchMessageA(&Message);
            RethrowPending();
        }
        if (App.Terminated())
            break;
        // The queue is empty: the idle event, once, then sleep until a message.
        App.HandleIdle();
        Update();
        if (App.Terminated())
            break;
        WaitMessage();
    }
}

void ReportFatalError(const std::string& Title, const std::exception& E)
{
    const std::string Message = ErrorBoxText(E.what());
    SayOnStandardError(Message);
    MessageBoxA(nullptr, Message.c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
}
