#include "Desktop.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// Whether the manager frames a window mapped now, within a second.
bool Frames(Display* D)
{
    const Window Probe = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(D, Probe);
    const bool Framed = WaitUntil(
        [&] {
            Window Root = None, Parent = None, *Children = nullptr;
            unsigned Count = 0;
            if (XQueryTree(D, Probe, &Root, &Parent, &Children, &Count) && Children != nullptr)
                XFree(Children);
            return Parent != None && Parent != Root;
        },
        1.0);
    XDestroyWindow(D, Probe);
    XSync(D, False);
    return Framed;
}

bool RootHas(Display* D, const char* Property)
{
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    XGetWindowProperty(D, DefaultRootWindow(D), XInternAtom(D, Property, False), 0, 1, False, AnyPropertyType, &Type,
                       &Format, &Count, &After, &Data);
    if (Data != nullptr)
        XFree(Data);
    return Type != None;
}

}  // namespace

std::string Hex(unsigned long Id)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "0x%lx", Id);
    return Buffer;
}

std::string NameOf(TManager Manager)
{
    switch (Manager) {
    case TManager::Bare: return "Bare";
    case TManager::Openbox: return "Openbox";
    case TManager::Mutter: return "Mutter";
    case TManager::Xfwm4: return "Xfwm4";
    case TManager::Weston: return "Weston";
    }
    return "?";
}

TDesktop::TDesktop(const TDesktopSetup& Setup) : FSetup(Setup)
{
    try {
        Start();
    } catch (...) {
        Stop();
        throw;
    }
}

void TDesktop::Start()
{
    FName = StartXvfb(FServer, FSetup.Width, FSetup.Height, FSetup.Fonts);
    setenv("DISPLAY", FName.c_str(), 1);
    FDisplay = XOpenDisplay(FName.c_str());
    if (FDisplay == nullptr)
        throw std::runtime_error("cannot open " + FName);
    if (!FSetup.Resources.empty())
        Run("echo '" + FSetup.Resources + "' | xrdb -nocpp -merge");

    // A session of its own: programs that find no session bus start one on
    // the X server, and it outlives them.
    int Address[2];
    if (pipe(Address) != 0)
        throw std::runtime_error("pipe");
    FGroup = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, -1, Address[1]);
    close(Address[1]);
    const std::string Bus = FirstLine(Address[0]);
    if (Bus.empty())
        throw std::runtime_error("the session bus did not start");
    setenv("DBUS_SESSION_BUS_ADDRESS", Bus.c_str(), 1);
    // GTK-based managers: no accessibility bus, settings in memory only.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    StartManager();
}

void TDesktop::StartManager()
{
    pid_t Manager = -1;
    switch (FSetup.Manager) {
    case TManager::Bare: return;
    case TManager::Openbox: Manager = Spawn({"openbox"}, FGroup); break;
    case TManager::Mutter: Manager = Spawn({"mutter", "--x11", "--replace"}, FGroup); break;
    case TManager::Xfwm4: Manager = Spawn({"xfwm4", "--replace"}, FGroup); break;
    case TManager::Weston: {
        char Runtime[] = "/tmp/zarnok-e2e-runtime-XXXXXX";
        if (mkdtemp(Runtime) == nullptr)
            throw std::runtime_error("mkdtemp");
        FRuntime = Runtime;
        FWayland = "wayland-zarnok";
        setenv("XDG_RUNTIME_DIR", Runtime, 1);
        // Its output takes the whole screen at any scale: weston's size is in points.
        const int Scale = FSetup.OutputScale;
        Spawn({"weston", "--backend=x11-backend.so", "--socket=" + FWayland,
               "--width=" + std::to_string(FSetup.Width / Scale), "--height=" + std::to_string(FSetup.Height / Scale),
               "--scale=" + std::to_string(Scale)},
              FGroup);
        // Ready when its output window is up and its shell has drawn the desktop.
        if (!WaitUntil([&] { return Find("Weston Compositor - screen0") && access((FRuntime + "/" + FWayland).c_str(), F_OK) == 0; }, 20.0))
            throw std::runtime_error("weston did not start");
        // Keys go to the X window under the pointer: weston's, in a corner
        // where weston draws no pointer over what a test looks at.
        Run("xdotool mousemove 2 " + std::to_string(FSetup.Height / Scale * Scale - 2));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return;
    }
    }
    // A manager that follows the desktop's common rules says so on the root
    // window; one that failed has ended (one that goes into the background
    // ends too, but with success).
    bool Failed = false;
    const bool Up = WaitUntil(
        [&] {
            int Ended = 0;
            if (waitpid(Manager, &Ended, WNOHANG) == Manager)
                Failed = !WIFEXITED(Ended) || WEXITSTATUS(Ended) != 0;
            return Failed || RootHas(FDisplay, "_NET_SUPPORTING_WM_CHECK");
        },
        20.0);
    if (!Up || Failed)
        throw std::runtime_error(NameOf(FSetup.Manager) + " did not start");
    // Openbox says so before it manages the windows mapped next: on a busy
    // machine a game started at once had no answer about its frame and placed
    // itself as if there were no manager, and a window mapped then is never
    // framed. A player starts the game on a desktop that is up: the test
    // waits until a window of its own, mapped anew each second, is framed.
    if (!WaitUntil([&] { return Frames(FDisplay); }, 20.0))
        throw std::runtime_error(NameOf(FSetup.Manager) + " frames no window");
}

TDesktop::~TDesktop()
{
    Stop();
}

void TDesktop::Stop()
{
    if (FGroup > 0) {
        kill(-FGroup, SIGTERM);
        // The bus first (it is FGroup itself), then whatever the manager left.
        EndChild(FGroup, 2.0);
        WaitUntil([&] { return kill(-FGroup, 0) != 0; }, 2.0);
        kill(-FGroup, SIGKILL);
        while (waitpid(-FGroup, nullptr, 0) > 0) {
        }
    }
    if (!FRuntime.empty())
        Run("rm -rf " + FRuntime);
    if (FDisplay != nullptr)
        XCloseDisplay(FDisplay);
    if (FServer > 0)
        EndChild(FServer, Patience);
}
