/*
 * Starts helper programs through the shell or by fork and exec, waits for what they do by polling,
 * and ends and reaps them. Spawn puts its child in a process group, FirstLine reads what a program
 * announces on a pipe, and EndChild takes a child down. ChildrenOf and Running read /proc instead
 * of calling waitpid, so they also serve for processes this program did not start and leave
 * zombies unreaped.
 */
#include "Processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

// The fields of /proc/Pid/stat after the name, which may hold anything but ") ".
bool ReadStat(pid_t Pid, char& State, long& Parent)
{
    std::ifstream In("/proc/" + std::to_string(Pid) + "/stat");
    std::string Line;
    if (!std::getline(In, Line))
        return false;
    // The last parenthesis ends the name even if the name holds some: "42 (a) b) S 7" gives State
    // S and Parent 7.
    const std::size_t Close = Line.rfind(')');
    return Close != std::string::npos && std::sscanf(Line.c_str() + Close + 1, " %c %ld", &State, &Parent) == 2;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t Parent)
{
    std::vector<pid_t> Found;
    DIR* Proc = opendir("/proc");
    if (Proc == nullptr)
        return Found;
    while (dirent* Entry = readdir(Proc)) {
        char* End = nullptr;
        const long Pid = std::strtol(Entry->d_name, &End, 10);
        char State = 0;
        long Of = 0;
        // Entries that are not wholly a number are no processes; one that ended since readdir
        // fails in ReadStat and is passed over.
        if (Pid > 0 && *End == '\0' && ReadStat(static_cast<pid_t>(Pid), State, Of) && Of == Parent)
            Found.push_back(static_cast<pid_t>(Pid));
    }
    closedir(Proc);
    return Found;
}

bool Running(pid_t Pid)
{
    char State = 0;
    long Parent = 0;
    return ReadStat(Pid, State, Parent) && State != 'Z' && State != 'X';
}

void Run(const std::string& Command)
{
    if (std::system((Command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("failed: " + Command);
}

std::string FirstLine(int Fd)
{
    std::string Line;
    pollfd P{Fd, POLLIN, 0};
    char C;
    // The ten seconds start afresh for each byte. A timeout or the end of the pipe returns what
    // has come so far, even without a newline.
    while (poll(&P, 1, 10000) == 1 && read(Fd, &C, 1) == 1 && C != '\n')
        Line += C;
    close(Fd);
    return Line;
}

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
        // Done is asked before the clock is read, so it runs at least once even when Seconds is 0.
        if (Done())
            return true;
        if (SecondsSince(Start) > Seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void EndChild(pid_t Pid, double Seconds)
{
    kill(Pid, SIGTERM);
    // A result of -1, when there is no such child left to reap, ends the wait as well.
    if (WaitUntil([&] { return waitpid(Pid, nullptr, WNOHANG) != 0; }, Seconds))
        return;
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
}

// The setting survives the exec that follows, but processes the child itself forks do not inherit
// it.
void EndWithTheTestProgram()
{
    // SIGKILL when the test program's thread that forked it ends: a test
    // program that a time limit stops runs no destructor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

pid_t Spawn(const std::vector<std::string>& Args, pid_t Group, int Out)
{
    const pid_t Pid = fork();
    if (Pid == 0) {
        EndWithTheTestProgram();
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
    // Parent and child both set the group, so it is in place whichever runs first. If the child
    // has already executed its program this call fails, harmlessly, as the child did it before.
    // With Group -1, child 500 leads group 500.
    setpgid(Pid, Group < 0 ? Pid : Group);
    return Pid;
}
