/*
 * Reads running games from outside: a process's memory from /proc, its windows and boxes from the
 * desktop's window list and X properties, its alien from screen pixels. TAlienWatch keeps a
 * display connection of its own and a copy of the window's place, so the window must stay put
 * while it looks. A series of its looks goes to StepsOf, which turns it into a pace. TBareServer
 * owns a server process from its constructor until Kill or its destructor.
 */
#include "Faults.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// An ended process not yet waited for still has a status file but no VmRSS line, so it too gives
// -1.
long ResidentKiB(pid_t Pid)
{
    std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(In, Line))
        if (Line.compare(0, 6, "VmRSS:") == 0)
            return std::strtol(Line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t ProcessOf(const TDesktop& Desktop, const TWindow& W)
{
    // "_NET_WM_PID(CARDINAL) = 1234"
    const std::string Value = Desktop.Property(W, "_NET_WM_PID");
    // Text that does not start with a number converts to 0.
    return static_cast<pid_t>(std::strtol(Value.c_str(), nullptr, 10));
}

std::vector<TWindow> BoxesOf(const TDesktop& Desktop, const TWindow& Main)
{
    std::vector<TWindow> Found;
    for (const TWindow& W : Desktop.Windows())
        if (W.Id != Main.Id && Desktop.Property(W, "WM_TRANSIENT_FOR").find(Hex(Main.Id)) != std::string::npos)
            Found.push_back(W);
    return Found;
}

std::vector<TWindow> NewWindows(const TDesktop& Desktop, const std::vector<TWindow>& Before, const std::string& Title)
{
    std::vector<TWindow> Found;
    for (const TWindow& W : Desktop.Windows()) {
        // Compared by Id, since several games can carry the same title.
        bool Seen = false;
        for (const TWindow& B : Before)
            Seen = Seen || B.Id == W.Id;
        if (!Seen && W.Title == Title)
            Found.push_back(W);
    }
    return Found;
}

std::map<std::string, std::string> With(const TDesktop& Desktop, std::map<std::string, std::string> Changes)
{
    std::map<std::string, std::string> Environment = PlayerEnvironment(Desktop);
    for (auto& Change : Changes)
        Environment[Change.first] = Change.second;
    return Environment;
}

// FPid is declared before FName, so its -1 is set before StartXvfb writes the real pid into it;
// the other order would lose the pid.
TBareServer::TBareServer() : FName(StartXvfb(FPid)) {}

TBareServer::~TBareServer()
{
    Kill();
}

std::string TBareServer::Run(const std::string& Command) const
{
    return Output("DISPLAY=" + FName + " " + Command + " 2>/dev/null");
}

void TBareServer::Kill()
{
    // Makes a second call harmless, as when the destructor follows a test's own Kill. Without it,
    // kill with -1 would signal every process the user may signal.
    if (FPid > 0) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }
}

TAlienWatch::TAlienWatch(const std::string& DisplayName, const TWindow& Main)
    : FDisplay(XOpenDisplay(DisplayName.c_str())), FMain(Main)
{
    // A throw here means the destructor does not run, so XCloseDisplay never gets a null display.
    if (FDisplay == nullptr)
        throw std::runtime_error("cannot open " + DisplayName);
}

TAlienWatch::~TAlienWatch()
{
    XCloseDisplay(FDisplay);
}

TAlienSeen TAlienWatch::Look()
{
    // The rows above the player's ship, which starts at 470.
    constexpr int Rows = 460;
    TAlienSeen Seen;
    const auto Before = TClock::now();
    XImage* Image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), FMain.Left, FMain.Top, FMain.Width, Rows,
                              AllPlanes, ZPixmap);
    // The middle of the grab: one lasting from 10 ms to 14 ms counts as 12 ms.
    Seen.Time = Before + (TClock::now() - Before) / 2;
    if (Image == nullptr)
        return Seen;
    // The bounds start inside out, so the first blue pixel sets all four, and Right still at -1
    // means none was found.
    int Left = FMain.Width, Right = -1, Top = Rows, Bottom = -1;
    for (int Y = 0; Y < Rows; ++Y) {
        const auto* Row = reinterpret_cast<const std::uint32_t*>(Image->data + Y * Image->bytes_per_line);
        for (int X = 0; X < FMain.Width; ++X)
            if ((Row[X] & 0xFFFFFF) == Blue) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
    }
    XDestroyImage(Image);
    // Both edges are inclusive: blue from 100 to 139 is 40 wide.
    if (Right >= 0)
        Seen = TAlienSeen{true, Left, Top, Right - Left + 1, Bottom - Top + 1, Seen.Time};
    return Seen;
}

std::string TAlienWatch::Caption()
{
    char* Name = nullptr;
    std::string Text;
    if (XFetchName(FDisplay, FMain.Id, &Name) != 0 && Name != nullptr) {
        Text = Name;
        XFree(Name);
    }
    return Text;
}

TStepCount StepsOf(const std::vector<TAlienSeen>& Looks)
{
    TStepCount Pace;
    for (std::size_t I = 1; I < Looks.size(); ++I) {
        const TAlienSeen& A = Looks[I - 1];
        const TAlienSeen& B = Looks[I];
        // Neither steps nor time are counted for such a pair, so a missed look does not lower the
        // pace.
        if (!A.Found || !B.Found)
            continue;
        // A turn or a hit comes with the step it was made in: one at least,
        // so the count can only come out low.
        const bool Changed = A.Top != B.Top || A.Width != B.Width || A.Height != B.Height;
        // From Left 100 to 112 is 3 steps.
        Pace.Steps += Changed ? 1 : std::abs(B.Left - A.Left) / 4.0;
        Pace.Seconds += std::chrono::duration<double>(B.Time - A.Time).count();
    }
    return Pace;
}

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}
