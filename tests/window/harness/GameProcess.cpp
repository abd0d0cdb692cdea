/*
 * Forks and executes the game with its standard error going to a temporary file, then follows it
 * to its end by polling waitpid. FStatus is filled when the child is reaped, and from then on
 * neither Signal nor the destructor sends it anything, since its process number may by then belong
 * to another process. The error file stays until destruction, so it can be read both while the
 * game runs and after it has ended.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "RunSettings.h"

TGameProcess::TGameProcess(const std::map<std::string, std::string>& Environment)
{
    char Name[] = "/tmp/zarnok-e2e-stderr-XXXXXX";
    const int Error = mkstemp(Name);
    if (Error < 0)
        throw std::runtime_error("mkstemp");
    FErrorFile = Name;
    const std::string Exe = GameExecutable();
    FPid = fork();
    if (FPid == 0) {
        // As from a terminal: both signals at their defaults, nothing blocked.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigset_t None;
        sigemptyset(&None);
        sigprocmask(SIG_SETMASK, &None, nullptr);
        for (const auto& Entry : Environment) {
            if (Entry.second.empty())
                unsetenv(Entry.first.c_str());
            else
                setenv(Entry.first.c_str(), Entry.second.c_str(), 1);
        }
        const int Null = open("/dev/null", O_RDWR);
        dup2(Null, 0);
        dup2(Null, 1);
        dup2(Error, 2);
        execl(Exe.c_str(), Exe.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and buffered output
        // copied from the test program, and WaitForExit then reports 127.
        _exit(127);
    }
    close(Error);
    if (FPid < 0)
        throw std::runtime_error("fork");
}

TGameProcess::~TGameProcess()
{
    if (!FStatus) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    unlink(FErrorFile.c_str());
}

std::optional<int> TGameProcess::WaitForExit(double Seconds)
{
    const auto Start = std::chrono::steady_clock::now();
    while (!FStatus) {
        int Status = 0;
        if (waitpid(FPid, &Status, WNOHANG) == FPid) {
            // An exit with 0 gives 0; a death by SIGKILL, signal 9, gives 137. Later calls return
            // this value without waiting.
            FStatus = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() > Seconds)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FStatus;
}

void TGameProcess::Signal(int Signal) const
{
    if (!FStatus)
        kill(FPid, Signal);
}

std::string TGameProcess::StandardError() const
{
    std::ifstream In(FErrorFile);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}
