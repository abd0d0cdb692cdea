// The Win32 message loop, under wine on an X server: what every loop does
// (LoopCases.h), and Win32's own: a box that cannot be shown ends the game
// with one line on standard error and status 1; no window is destroyed
// behind an exception on its way out; a move to a monitor of another dpi
// redraws the window at its scale. The boxes are the system's own,
// answered as a player's click does, with the button's command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/kit/BoxKeyCases.h"
#include "tests/kit/LoopCases.h"
#include "tests/kit/LoopTest.h"
#include "game/GameVars.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/kit/BoxState.h"
#include "platform/win32/Win32Backend.h"
#include "shell/Unit1.h"

// After our window-system layer: <windows.h> makes macros of some of its names.
#include <windows.h>
#undef MessageBox

namespace {

const char* const Title = "Zarnok by Quillet";

// The system's message boxes are dialogs of this class.
bool IsBox(HWND Window)
{
    char Class[16] = "";
    return GetClassNameA(Window, Class, sizeof Class) != 0 && std::string(Class) == "#32770";
}

std::string TextOf(HWND Window)
{
    char Text[64] = "";
    GetWindowTextA(Window, Text, sizeof Text);
    return Text;
}

// The message boxes up on this thread.
std::vector<HWND> Boxes()
{
    std::vector<HWND> Up;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Into) -> BOOL {
            if (IsBox(Window) && IsWindowVisible(Window))
                reinterpret_cast<std::vector<HWND>*>(Into)->push_back(Window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Up));
    return Up;
}

// The message boxes up on this thread titled Caption.
std::vector<HWND> Boxes(const std::string& Caption)
{
    std::vector<HWND> Titled;
    for (const HWND Window : Boxes())
        if (TextOf(Window) == Caption)
            Titled.push_back(Window);
    return Titled;
}

HWND Box(const std::string& Caption)
{
    const std::vector<HWND> Up = Boxes(Caption);
    return Up.empty() ? nullptr : Up.back();
}

// A click on the box's button: the box ends with that answer.
void Answer(HWND Box, int Button)
{
    PostMessageA(Box, WM_COMMAND, Button, 0);
}

HWND MainWindow()
{
    return FindWindowA("TForm1", nullptr);
}

// Refuses to make the next message box's window, as a system out of
// resources does; the boxes after it are made again.
class TBoxRefused {
public:
    TBoxRefused()
    {
        Refused = 0;
        FHook = SetWindowsHookExA(WH_CBT, Refuse, nullptr, GetCurrentThreadId());
    }
    ~TBoxRefused() { UnhookWindowsHookEx(FHook); }
    TBoxRefused(const TBoxRefused&) = delete;
    TBoxRefused& operator=(const TBoxRefused&) = delete;
    static int Refused;

private:
    static LRESULT CALLBACK Refuse(int Code, WPARAM WParam, LPARAM LParam)
    {
        if (Code == HCBT_CREATEWND && Refused == 0 && IsBox(reinterpret_cast<HWND>(WParam))) {
            ++Refused;
            return 1;
        }
        return CallNextHookEx(nullptr, Code, WParam, LParam);
    }
    HHOOK FHook;
};
int TBoxRefused::Refused = 0;

// Ends a test that would otherwise wait for ever (a box that nothing
// answers, an end that never comes): after 30 s it ends every box on the
// thread and the application's loop, and the test fails. A thread timer with
// its own callback: it fires in any loop, the boxes' too.
class TWatchdog {
public:
    explicit TWatchdog(TApplication& App)
    {
        Watched = &App;
        GaveUp = false;
        FTimer = SetTimer(nullptr, 0, 30000, GiveUp);
    }
    ~TWatchdog()
    {
        KillTimer(nullptr, FTimer);
        EXPECT_FALSE(GaveUp) << "the test waited 30 s for nothing";
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
    {
        GaveUp = true;
        Watched->Terminate();
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND Window, LPARAM) -> BOOL {
                if (IsBox(Window))
                    EndDialog(Window, 0);
                return TRUE;
            },
            0);
    }
    static TApplication* Watched;
    static bool GaveUp;
    UINT_PTR FTimer;
};
TApplication* TWatchdog::Watched = nullptr;
bool TWatchdog::GaveUp = false;

}  // namespace

class Win32Loop : public TLoopTest<TWin32Backend> {
protected:
    // What the cases of every loop ask of this one.
    static HWND ShownBox()
    {
        const std::vector<HWND> Up = Boxes();
        return Up.empty() ? nullptr : Up.back();
    }
    static std::string CaptionOf(HWND Shown) { return TextOf(Shown); }
    static void AnswerBox(HWND Shown, int Button) { Answer(Shown, Button); }
    // The system hands no input to a disabled window: whether the main one is.
    void ReachForTheMainWindow() { MainWindowEnabledWhileBoxUp = IsWindowEnabled(MainWindow()) != FALSE; }
    bool MainWindowTookInput() const { return MainWindowEnabledWhileBoxUp; }
    static void SleepAMillisecond() { Sleep(1); }

    TWatchdog Watchdog{App};
    bool MainWindowEnabledWhileBoxUp = false;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32Loop, TheLoop, Win32Loop);

TEST_F(Win32Loop, NoWindowIsDestroyedBehindAnExceptionOnItsWayOut)
{
    // A loop of the system's own, as while the window is dragged by its
    // title bar: it goes on dispatching after a handler's exception has been
    // kept for the game's loop, and a close request comes meanwhile.
    int Ticks = 0;
    bool InSystemLoop = false, Thrown = false;
    OnTick = [&] {
        if (InSystemLoop) {
            Thrown = true;
            throw EProcessEnd{5};
        }
        if (++Ticks != 2)
            return;
        InSystemLoop = true;
        MSG Message;
        for (int I = 0; I < 1000 && !Thrown && GetMessageA(&Message, nullptr, 0, 0) > 0; ++I)
            DispatchMessageA(&Message);
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
        while (PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&Message);
        InSystemLoop = false;
    };
    try {
        App.Run();
        ADD_FAILURE() << "the loop ended without the exception";
    } catch (const EProcessEnd& End) {
        EXPECT_EQ(End.Status, 5);
    }
    EXPECT_TRUE(Thrown);
    EXPECT_NE(MainWindow(), nullptr) << "the close request destroyed the main window";
    EXPECT_EQ(CloseRequests, 0);
}

namespace {

bool Rescued = false;

// Answers a box that nothing else would: a thread timer of its own reaches
// it even while the window's messages go unhandled.
void CALLBACK Rescue(HWND, UINT, UINT_PTR, DWORD)
{
    if (const HWND Left = Box("Play again?")) {
        Rescued = true;
        Answer(Left, IDNO);
    }
}

}  // namespace

TEST_F(Win32Loop, AnExceptionOnItsWayOutEndsTheBoxesOnItsWay)
{
    // As when the game ends from a handler run by a box's loop: the box must
    // not wait for an answer first.
    Rescued = false;
    const UINT_PTR Rescuer = SetTimer(nullptr, 0, 3000, Rescue);
    int Ticks = 0, TicksWhileBoxUp = 0;
    OnTick = [&] {
        if (BoxUp) {
            if (++TicksWhileBoxUp == 3)
                throw EProcessEnd{5};
            return;
        }
        if (++Ticks == 3) {
            BoxUp = true;
            App.MessageBox("Play again?", "Play again?", MB_YESNO);
            ADD_FAILURE() << "the box came back with an answer";
        }
    };
    try {
        App.Run();
        ADD_FAILURE() << "the loop ended without the exception";
    } catch (const EProcessEnd& End) {
        EXPECT_EQ(End.Status, 5);
    }
    KillTimer(nullptr, Rescuer);
    EXPECT_FALSE(Rescued) << "the box stayed up until answered";
    EXPECT_EQ(Box("Play again?"), nullptr);
}

// The game's own window and its exit question on the Win32 loop.
class Win32Game : public ::testing::Test {
protected:
    Win32Game()
    {
        App.Title = Title;
        App.CreateForm(Form1, Game);
        // A witness beside the game's timer: it plays the player's part.
        auto* Witness = new TTimer(Form1);
        Witness->Interval = 1;
        Witness->OnTimer = [this](TObject*) {
            ++Ticks;
            OnTick();
        };
    }

    void PressEscape() { PostMessageA(MainWindow(), WM_KEYDOWN, VK_ESCAPE, 0); }

    TWin32Backend Backend;
    TApplication App{Backend};
    TGameVars Game;
    TWatchdog Watchdog{App};
    int Ticks = 0;
    std::function<void()> OnTick = [] {};
};

TEST_F(Win32Game, ACloseRequestWithTheExitQuestionUpAsksNothingMore)
{
    int Asked = 0, MostUp = 0, TicksAfter = 0;
    bool Resumed = false;
    OnTick = [&] {
        const std::vector<HWND> Up = Boxes("Exit?");
        MostUp = std::max<int>(MostUp, static_cast<int>(Up.size()));
        if (Asked == 0 && Ticks == 3)
            PressEscape();
        if (!Up.empty() && Asked == 0) {
            Asked = Ticks;
            PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
        } else if (!Up.empty() && Ticks == Asked + 20) {
            Answer(Up.back(), IDNO);
        } else if (Up.empty() && Asked > 0 && ++TicksAfter == 5) {
            Resumed = !Game.Paused;
            App.Terminate();
        }
    };
    App.Run();
    EXPECT_GT(Asked, 0) << "Escape did not ask";
    EXPECT_EQ(MostUp, 1) << "a close request made while the box was up asked again";
    EXPECT_TRUE(Resumed) << "No did not resume the game";
    EXPECT_NE(MainWindow(), nullptr);
}

TEST_F(Win32Game, ABoxThatCannotBeShownEndsTheGameWithOneLineAndStatus1)
{
    TBoxRefused Refusing;
    int ErrorBoxes = 0;
    OnTick = [&] {
        if (Ticks == 3)
            PressEscape();
        // Shown instead, the error box would leave the game paused for ever.
        if (const HWND Error = Box(Title)) {
            ++ErrorBoxes;
            Answer(Error, IDOK);
        }
        if (ErrorBoxes > 0 && Ticks > 200)
            App.Terminate();
    };
    testing::internal::CaptureStderr();
    int Status = -1;
    try {
        App.Run();
    } catch (const EProcessEnd& End) {
        Status = End.Status;
    } catch (const std::exception& E) {
        ADD_FAILURE() << "the loop let out: " << E.what();
    }
    const std::string Said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TBoxRefused::Refused, 1);
    EXPECT_EQ(Status, 1);
    EXPECT_EQ(ErrorBoxes, 0);
    EXPECT_EQ(Said.rfind("zarnok: Cannot show a message box", 0), 0u) << Said;
    EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "not one line: " << Said;
}

namespace {

// A key pressed and released on the keyboard, with Shift held around it: as
// a player's, to whichever window has the keyboard.
void Type(WORD Key, bool Shift)
{
    std::vector<INPUT> Keys;
    auto Add = [&](WORD Code, bool Up) {
        INPUT In{};
        In.type = INPUT_KEYBOARD;
        In.ki.wVk = Code;
        In.ki.wScan = static_cast<WORD>(MapVirtualKeyA(Code, MAPVK_VK_TO_VSC));
        In.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
        Keys.push_back(In);
    };
    if (Shift)
        Add(VK_SHIFT, false);
    Add(Key, false);
    Add(Key, true);
    if (Shift)
        Add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(Keys.size()), Keys.data(), sizeof(INPUT));
}

// What the kit's box answers to the case's keys: the kit's map and its box.
int KitAnswer(const TBoxKeyCase& Case)
{
    TBoxState Kit(ButtonsOf(Case.Flags, Case.Words));
    for (const TBoxKeyPress& Press : Case.Keys)
        Kit.KeyDown(Press.Key, Press.Shift);
    return Kit.Answered() ? Kit.Answer() : IDCLOSED;
}

constexpr int LeftUp = -1;  // the keys did not end the box

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// What the system's own box answers: the kit's answer, but on Escape. The
// game's own boxes answer No to it, or OK. Windows' Yes/No box has no Cancel
// button and does nothing on Escape; its OK box answers OK (MessageBox's
// documentation: only a box with Cancel, or with OK alone, takes Escape).
// Wine 8's box differs from Windows there: Escape ends either box with
// IDCANCEL, Cancel button or not, which the backend gives the game as
// IDCLOSED, as a click on the close button.
int SystemBoxAnswer(const TBoxKeyCase& Case)
{
    const bool Escape = Case.Keys.size() == 1 && Case.Keys[0].Key == VK_ESCAPE;
    if (Escape && UnderWine())
        return IDCLOSED;
    if (Escape && Case.Flags == MB_YESNO)
        return LeftUp;
    return KitAnswer(Case);
}

// One box a case: wine takes 2 s to close each box where no window manager
// runs, and one test is given 30 s.
class Win32LoopBoxKeys : public Win32Loop, public ::testing::WithParamInterface<TBoxKeyCase> {};

}  // namespace

// The table of the box's keys (BoxKeyCases.h), typed on the keyboard into
// the system's own box in the Win32 loop: it answers as the kit's map and box
// do, Up and Down moving the focus as Left and Right.
TEST_P(Win32LoopBoxKeys, TheSystemsBoxAnswersItsKeysAsTheKitsTableSays)
{
    const TBoxKeyCase& Case = GetParam();
    int Answer = LeftUp, BoxTicks = 0;
    bool Asked = false, HadTheKeyboard = false, Closed = false;
    DWORD TypedAt = 0;
    OnTick = [&] {
        if (BoxUp) {
            const HWND Up = Box("Play again?");
            if (Up == nullptr || ++BoxTicks < 3)
                return;
            if (BoxTicks == 3) {
                HadTheKeyboard = GetForegroundWindow() == Up && GetActiveWindow() == Up;
                TypedAt = GetTickCount();
                for (const TBoxKeyPress& Press : Case.Keys)
                    Type(Press.Key, Press.Shift);
            } else if (!Closed && GetTickCount() - TypedAt > 500) {
                // No answer half a second after: closed as by its close button.
                Closed = true;
                EndDialog(Up, IDCANCEL);
            }
            return;
        }
        if (Asked) {
            App.Terminate();
            return;
        }
        Asked = BoxUp = true;
        const int Answered = App.MessageBox("Play again?", "Play again?", Case.Flags);
        BoxUp = false;
        Answer = Closed ? LeftUp : Answered;
    };
    App.Run();
    EXPECT_TRUE(HadTheKeyboard) << "the box did not have the keyboard";
    EXPECT_EQ(Answer, SystemBoxAnswer(Case));
    EXPECT_EQ(KeysReceived, 0) << "a key of the box reached the game";
}

// The table's cases of the system's language, which its boxes write their
// buttons in: those typed on keys of their own (German's, Japanese's; the
// English cases where the system is in any other language).
const char* SystemLanguage()
{
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_GERMAN: return "de";
    case LANG_JAPANESE: return "ja";
    default: return nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32LoopBoxKeys, ::testing::ValuesIn(BoxKeyCasesIn(SystemLanguage())),
                         [](const ::testing::TestParamInfo<TBoxKeyCase>& Info) { return Info.param.Name; });

namespace {

// The window's client area and what one of its pixels shows.
struct TSeen {
    int Width = 0, Height = 0;
    POINT Place{};  // of the outer window
    COLORREF Pixels[3] = {};
};

TSeen Seen(HWND Window, const POINT (&At)[3])
{
    TSeen S;
    RECT Client, Outer;
    GetClientRect(Window, &Client);
    GetWindowRect(Window, &Outer);
    S.Width = Client.right;
    S.Height = Client.bottom;
    S.Place = POINT{Outer.left, Outer.top};
    HDC DC = GetDC(Window);
    for (int I = 0; I < 3; ++I)
        S.Pixels[I] = GetPixel(DC, At[I].x, At[I].y);
    ReleaseDC(Window, DC);
    return S;
}

bool Near(COLORREF A, COLORREF B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= 1 && std::abs(GetGValue(A) - GetGValue(B)) <= 1 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 1;
}

}  // namespace

TEST_F(Win32Loop, AMoveToAMonitorOfAnotherDpiRedrawsTheWindowAtItsScale)
{
    // The window dragged onto a monitor of 144 dpi and back to one of 96:
    // the system's message for each move, with the place it suggests (its
    // own idea of the size, a pixel off). The sprite is a red row 10 pixels
    // long at the top left.
    NewSprite();
    const COLORREF Red = RGB(255, 0, 0), Back = RGB(Form->Color.R, Form->Color.G, Form->Color.B);
    static RECT Suggested;
    struct TStep {
        unsigned Dpi;
        RECT Suggested;
        int Width, Height;         // the client area it asks
        POINT At[3];               // pixels to look at
        COLORREF Expected[3];
    };
    // At 1.5 the row is 15 screen pixels long and 1.5 high: its second
    // screen row is half red, half the background.
    const COLORREF Half = RGB((255 + GetRValue(Back) + 1) / 2, (GetGValue(Back) + 1) / 2, (GetBValue(Back) + 1) / 2);
    const TStep Steps[] = {
        {144, {600, 100, 600 + 311, 100 + 188}, 300, 150, {{14, 0}, {15, 0}, {3, 1}}, {Red, Back, Half}},
        {96, {200, 300, 200 + 205, 300 + 124}, 200, 100, {{9, 0}, {10, 0}, {3, 1}}, {Red, Back, Back}},
    };
    std::size_t Step = 0;
    bool Posted = false;
    TSeen Last;
    OnTick = [&] {
        if (Step == std::size(Steps)) {
            App.Terminate();
            return;
        }
        const TStep& S = Steps[Step];
        if (!Posted) {
            Suggested = S.Suggested;
            PostMessageA(MainWindow(), WM_DPICHANGED, MAKEWPARAM(S.Dpi, S.Dpi), reinterpret_cast<LPARAM>(&Suggested));
            Posted = true;
            return;
        }
        // Until the window shows it: the move, then its picture at the new scale.
        Last = Seen(MainWindow(), S.At);
        if (Last.Width != S.Width || Last.Height != S.Height || !Near(Last.Pixels[0], S.Expected[0]) ||
            !Near(Last.Pixels[1], S.Expected[1]) || !Near(Last.Pixels[2], S.Expected[2]))
            return;
        EXPECT_EQ(Last.Place.x, S.Suggested.left);
        EXPECT_EQ(Last.Place.y, S.Suggested.top);
        ++Step;
        Posted = false;
    };
    App.Run();
    EXPECT_EQ(Step, std::size(Steps)) << "at " << Steps[std::min(Step, std::size(Steps) - 1)].Dpi << " dpi the client is "
                                      << Last.Width << " x " << Last.Height << ", its pixels 0x" << std::hex
                                      << Last.Pixels[0] << ", 0x" << Last.Pixels[1] << ", 0x" << Last.Pixels[2];
}
