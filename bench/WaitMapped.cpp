// Starts a program and prints, in milliseconds, how long it took from exec to
// its first top-level window being mapped; then prints the program's pid and
// leaves it running. Usage: wait_mapped PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int Argc, char** Argv)
{
    if (Argc < 2) {
        std::fprintf(stderr, "usage: wait_mapped PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* D = XOpenDisplay(nullptr);
    if (D == nullptr) {
        std::fprintf(stderr, "wait_mapped: cannot open the display\n");
        return 2;
    }
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);

    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        close(ConnectionNumber(D));
        execvp(Argv[1], Argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent E;
        XNextEvent(D, &E);
        if (E.type == MapNotify && E.xmap.event == DefaultRootWindow(D))
            break;
        if (waitpid(Child, nullptr, WNOHANG) == Child) {
            std::fprintf(stderr, "wait_mapped: %s ended before it showed a window\n", Argv[1]);
            return 1;
        }
    }
    const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    std::printf("%.1f %d\n", Ms, static_cast<int>(Child));
    return 0;
}
