#include "Desktop.h"

#include "RunSettings.h"
#include "platform/sdl/SdlMessageBox.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string Hex(unsigned long Id)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "0x%lx", Id);
    return Buffer;
}

void Run(const std::string& Command)
{
    if (std::system((Command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("failed: " + Command);
}

// What a program just started writes first on the pipe Fd (its display or
// its address), then closes the pipe; empty if nothing comes within 10 s.
std::string FirstLine(int Fd)
{
    std::string Line;
    pollfd P{Fd, POLLIN, 0};
    char C;
    while (poll(&P, 1, 10000) == 1 && read(Fd, &C, 1) == 1 && C != '\n')
        Line += C;
    close(Fd);
    return Line;
}

}  // namespace

std::string Output(const std::string& Command)
{
    std::string Text;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr)
        return Text;
    char Buffer[4096];
    std::size_t N;
    while ((N = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0)
        Text.append(Buffer, N);
    pclose(Pipe);
    return Text;
}

double SecondsSince(TClock::time_point Start)
{
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

bool WaitUntil(const std::function<bool()>& Done, double Seconds)
{
    const auto Start = TClock::now();
    for (;;) {
        if (Done())
            return true;
        if (SecondsSince(Start) > Seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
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

void TShot::Save(const std::string& Path) const
{
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << Width << ' ' << Height << "\n255\n";
    for (std::uint32_t P : Pixels) {
        const char RGB[3] = {char(P >> 16), char(P >> 8), char(P)};
        Out.write(RGB, 3);
    }
}

TBounds FindColour(const TShot& Shot, std::uint32_t Colour, int Left, int Top, int Right, int Bottom)
{
    TBounds B;
    for (int Y = std::max(Top, 0); Y <= std::min(Bottom, Shot.Height - 1); ++Y)
        for (int X = std::max(Left, 0); X <= std::min(Right, Shot.Width - 1); ++X) {
            if (Shot.Pixel(X, Y) != Colour)
                continue;
            if (!B.Found) {
                B = TBounds{true, X, Y, X, Y};
                continue;
            }
            B.Left = std::min(B.Left, X);
            B.Right = std::max(B.Right, X);
            B.Top = std::min(B.Top, Y);
            B.Bottom = std::max(B.Bottom, Y);
        }
    return B;
}

TBounds FindInClient(const TShot& Shot, const TWindow& Client, std::uint32_t Colour, int Top, int Bottom)
{
    TBounds B = FindColour(Shot, Colour, Client.Left, Client.Top + Top, Client.Left + Client.Width - 1, Client.Top + Bottom);
    B.Left -= Client.Left;
    B.Right -= Client.Left;
    B.Top -= Client.Top;
    B.Bottom -= Client.Top;
    return B;
}

std::string StartXvfb(pid_t& Server, int Width, int Height, TServerFonts Fonts)
{
    // -noreset: a server that resets when its last client goes would hand a
    // game started meanwhile to SDL's invisible off-screen driver.
    int Ready[2];
    if (pipe(Ready) != 0)
        throw std::runtime_error("pipe");
    Server = fork();
    if (Server == 0) {
        close(Ready[0]);
        const int Null = open("/dev/null", O_RDWR);
        dup2(Null, 0);
        dup2(Null, 1);
        dup2(Null, 2);
        const std::string Fd = std::to_string(Ready[1]);
        const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
        std::vector<const char*> Arguments{"Xvfb", "-displayfd", Fd.c_str(), "-noreset", "-nolisten", "tcp",
                                           "-screen", "0", Screen.c_str()};
        if (Fonts == TServerFonts::BuiltInsOnly)
            Arguments.insert(Arguments.end(), {"-fp", "built-ins"});
        Arguments.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(Arguments.data()));
        _exit(127);
    }
    close(Ready[1]);
    const std::string Number = FirstLine(Ready[0]);
    if (Number.empty())
        throw std::runtime_error("Xvfb did not start");
    return ":" + Number;
}

namespace {

// Starts Args in the process group Group (a new one when Group is -1), its
// output thrown away.
pid_t Spawn(const std::vector<std::string>& Args, pid_t Group, int Out = -1)
{
    const pid_t Pid = fork();
    if (Pid == 0) {
        setpgid(0, Group < 0 ? 0 : Group);
        const int Null = open("/dev/null", O_RDWR);
        dup2(Null, 0);
        dup2(Out >= 0 ? Out : Null, 1);
        dup2(Null, 2);
        std::vector<char*> Argv;
        for (const std::string& A : Args)
            Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        execvp(Argv[0], Argv.data());
        _exit(127);
    }
    if (Pid < 0)
        throw std::runtime_error("fork");
    setpgid(Pid, Group < 0 ? Pid : Group);
    return Pid;
}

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
        Spawn({"weston", "--backend=x11-backend.so", "--socket=" + FWayland, "--width=" + std::to_string(FSetup.Width),
               "--height=" + std::to_string(FSetup.Height)},
              FGroup);
        // Ready when its output window is up and its shell has drawn the desktop.
        if (!WaitUntil([&] { return Find("Weston Compositor - screen0") && access((FRuntime + "/" + FWayland).c_str(), F_OK) == 0; }, 20.0))
            throw std::runtime_error("weston did not start");
        // Keys go to the X window under the pointer: weston's, in a corner
        // where weston draws no pointer over what a test looks at.
        Run("xdotool mousemove 2 " + std::to_string(FSetup.Height - 2));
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
        waitpid(FGroup, nullptr, 0);
        WaitUntil([&] { return kill(-FGroup, 0) != 0; }, 2.0);
        kill(-FGroup, SIGKILL);
        while (waitpid(-FGroup, nullptr, 0) > 0) {
        }
    }
    if (!FRuntime.empty())
        Run("rm -rf " + FRuntime);
    if (FDisplay != nullptr)
        XCloseDisplay(FDisplay);
    if (FServer > 0) {
        kill(FServer, SIGTERM);
        waitpid(FServer, nullptr, 0);
    }
}

std::vector<TWindow> TDesktop::Windows() const
{
    // Top-level windows are the root's children, indented by five spaces:
    //      0x200002 "Score: 0": ("zarnok" "zarnok")  856x574+212+235  +212+235
    // Under a manager the programs' windows sit inside its frames, deeper
    // down: there the named ones at any depth.
    std::vector<TWindow> Found;
    std::istringstream Text(Output("xwininfo -root -tree"));
    for (std::string L; std::getline(Text, L);) {
        const std::size_t Indent = L.find("0x");
        if (Indent == std::string::npos || L.find_first_not_of(' ') != Indent || Indent < 5 ||
            (Indent > 5 && FSetup.Manager == TManager::Bare))
            continue;
        TWindow W;
        W.Id = std::stoul(L.substr(Indent), nullptr, 16);
        const std::size_t Open = L.find(' ', Indent) + 1;
        const std::size_t Close = L.find("\": (", Open);
        if (L[Open] == '"' && Close != std::string::npos)
            W.Title = L.substr(Open + 1, Close - Open - 1);
        // The last two fields: the size and position, then the absolute position.
        std::istringstream Fields(L.substr(L.rfind(')') + 1));
        std::string Geometry, Absolute;
        Fields >> Geometry >> Absolute;
        if (std::sscanf(Geometry.c_str(), "%dx%d", &W.Width, &W.Height) != 2 ||
            std::sscanf(Absolute.c_str(), "+%d+%d", &W.Left, &W.Top) != 2)
            continue;
        if (Indent > 5 && W.Title.empty())
            continue;
        Found.push_back(W);
    }
    return Found;
}

std::optional<TWindow> TDesktop::Find(const std::string& Title) const
{
    for (const TWindow& W : Windows())
        if (W.Title == Title)
            return W;
    return std::nullopt;
}

std::optional<TWindow> TDesktop::WaitForWindow(const std::string& Title, double Seconds) const
{
    std::optional<TWindow> Found;
    WaitUntil(
        [&] {
            Found = Find(Title);
            return Found && Output("xwininfo -id " + Hex(Found->Id)).find("IsViewable") != std::string::npos;
        },
        Seconds);
    if (Found && Output("xwininfo -id " + Hex(Found->Id)).find("IsViewable") == std::string::npos)
        Found.reset();
    return Found;
}

bool TDesktop::WaitUntilGone(const std::string& Title, double Seconds) const
{
    return WaitUntil([&] { return !Find(Title); }, Seconds);
}

std::string TDesktop::Property(const TWindow& W, const std::string& Property, const std::string& Format) const
{
    std::string Text = Output("xprop -id " + Hex(W.Id) + " " + Format + " " + Property);
    const std::size_t Equals = Text.find(" = ");
    if (Equals != std::string::npos)
        Text.erase(0, Equals + 3);
    while (!Text.empty() && Text.back() == '\n')
        Text.pop_back();
    return Text;
}

std::vector<unsigned long> TDesktop::IconNumbers(const TWindow& W) const
{
    std::istringstream Numbers(Property(W, "_NET_WM_ICON", "-notype -f _NET_WM_ICON 32c ' = $0+'"));
    std::vector<unsigned long> Found;
    for (std::string N; std::getline(Numbers >> std::ws, N, ',');)
        Found.push_back(std::stoul(N));
    return Found;
}

TWindow TDesktop::Frame(const TWindow& W) const
{
    TWindow F = W;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    if (std::sscanf(Property(W, "_NET_FRAME_EXTENTS").c_str(), "%d, %d, %d, %d", &Left, &Right, &Top, &Bottom) == 4) {
        F.Left -= Left;
        F.Top -= Top;
        F.Width += Left + Right;
        F.Height += Top + Bottom;
    }
    return F;
}

std::string TDesktop::FocusedTitle() const
{
    std::string Title = Output("xdotool getwindowfocus getwindowname 2>/dev/null");
    while (!Title.empty() && Title.back() == '\n')
        Title.pop_back();
    return Title;
}

void TDesktop::Move(const TWindow& W, int Left, int Top) const
{
    Run("xdotool windowmove " + Hex(W.Id) + " " + std::to_string(Left) + " " + std::to_string(Top));
}

void TDesktop::Key(const TWindow& W, const std::string& Keys) const
{
    // To the window with the focus the keys go through the server, as a
    // keyboard's do. Sent to it with --window, xdotool presses them in the
    // server too, then sends their release to the window: a box that closed
    // at the press would leave the key held down, repeating.
    // A box may also close at a press, before the release sent to it: xdotool
    // then fails, and that is no failure of the game's.
    if (Focus() == W.Id)
        Key(Keys);
    else if (std::system(("xdotool key --window " + Hex(W.Id) + " " + Keys + " >/dev/null 2>&1").c_str()) != 0) {
        // xdotool's failure to send a release is no failure of the game's.
    }
}

void TDesktop::Key(const std::string& Keys) const
{
    Run("xdotool key " + Keys);
}

unsigned long TDesktop::Focus() const
{
    Window Focused = None;
    int Revert = 0;
    XGetInputFocus(FDisplay, &Focused, &Revert);
    return Focused;
}

void TDesktop::Click(int X, int Y) const
{
    Run("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) + " click 1");
}

void TDesktop::KeyDown(const std::string& Key) const
{
    Run("xdotool keydown " + Key);
}

void TDesktop::KeyUp(const std::string& Key) const
{
    Run("xdotool keyup " + Key);
}

void TDesktop::MovePointerInto(const TWindow& W) const
{
    Run("xdotool mousemove " + std::to_string(W.Left + W.Width / 2) + " " + std::to_string(W.Top + W.Height / 2));
}

void TDesktop::RequestClose(const TWindow& W) const
{
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W.Id;
    E.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
    E.xclient.data.l[1] = CurrentTime;
    XSendEvent(FDisplay, W.Id, False, NoEventMask, &E);
    XFlush(FDisplay);
}

TShot TDesktop::Screenshot() const
{
    TShot Shot;
    const auto Before = TClock::now();
    const int ScreenWidth = FSetup.Width, ScreenHeight = FSetup.Height;
    XImage* Image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), 0, 0, ScreenWidth, ScreenHeight, AllPlanes,
                              ZPixmap);
    const auto After = TClock::now();
    Shot.Time = Before + (After - Before) / 2;
    if (Image == nullptr)
        throw std::runtime_error("XGetImage failed");
    Shot.Width = ScreenWidth;
    Shot.Height = ScreenHeight;
    Shot.Pixels.resize(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (int Y = 0; Y < ScreenHeight; ++Y)
        for (int X = 0; X < ScreenWidth; ++X)
            Shot.Pixels[static_cast<std::size_t>(Y) * ScreenWidth + X] =
                static_cast<std::uint32_t>(XGetPixel(Image, X, Y)) & 0xFFFFFF;
    XDestroyImage(Image);
    return Shot;
}

bool TDesktop::ShowsLine(const TWindow& Where, const std::string& Text, int Scale) const
{
    // Draw Text as the box draws it, in the same font, and look for every
    // pixel of it.
    const TBoxFont Font(Scale);
    SDL_Surface* Drawn = Font.Render(Text);
    if (Drawn == nullptr || Drawn->format->palette == nullptr)
        throw std::runtime_error("cannot draw \"" + Text + "\" as the box does");
    const int W = Drawn->w, H = Drawn->h;
    std::vector<std::uint32_t> Line(static_cast<std::size_t>(W) * H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const Uint8 Index = static_cast<const Uint8*>(Drawn->pixels)[Y * Drawn->pitch + X];
            const SDL_Color C = Drawn->format->palette->colors[Index];
            Line[static_cast<std::size_t>(Y) * W + X] = (std::uint32_t(C.r) << 16) | (std::uint32_t(C.g) << 8) | C.b;
        }
    SDL_FreeSurface(Drawn);
    const std::uint32_t Face = (std::uint32_t(BoxFace.r) << 16) | (std::uint32_t(BoxFace.g) << 8) | BoxFace.b;

    TWindow Box = Where;
    auto Shows = [&](const TShot& Shot) {
        auto Blank = [&](int X, int Y) { return X < 0 || X >= Shot.Width || Shot.Pixel(X, Y) == Face; };
        for (int Y0 = Box.Top; Y0 + H <= Box.Top + Box.Height; ++Y0)
            for (int X0 = Box.Left; X0 + W <= Box.Left + Box.Width; ++X0) {
                bool Match = true;
                for (int Y = 0; Y < H && Match; ++Y)
                    for (int X = 0; X < W && Match; ++X)
                        Match = Shot.Pixel(X0 + X, Y0 + Y) == Line[static_cast<std::size_t>(Y) * W + X];
                if (!Match)
                    continue;
                // The whole line: nothing more drawn just before or after it.
                for (int Y = Y0; Y < Y0 + H; ++Y)
                    for (int D = 1; D <= 3 * Scale; ++D)
                        if (!Blank(X0 - D, Y) || !Blank(X0 + W - 1 + D, Y))
                            return false;
                return true;
            }
        return false;
    };
    // The box is mapped a moment before it is drawn, and a desktop may move
    // it: look again, where it is now.
    TShot Seen;
    auto Look = [&] {
        for (const TWindow& W : Windows())
            if (W.Id == Where.Id)
                Box = W;
        return Shows(Seen = Screenshot());
    };
    if (WaitUntil(Look, 1.0))
        return true;
    Seen.Save(ShotsFolder() + "/box-without-" + std::to_string(Box.Id) + ".ppm");
    return false;
}
