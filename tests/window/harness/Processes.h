// Running the programs a test needs besides the game, and waiting for what
// they do.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using TClock = std::chrono::steady_clock;

// Runs a shell command, its output thrown away; raises std::runtime_error
// when it fails.
void Run(const std::string& Command);
// Runs a shell command, returns what it wrote on standard output.
std::string Output(const std::string& Command);
// How long a busy machine may take to show or close a window, move the focus,
// or end the game when asked. A wait ends as soon as what it waits for
// happens: only a fault runs it out. How fast the game is, is measured in the
// benchmarks, not here.
constexpr double Patience = 10.0;

// Polls Done every few milliseconds; false if it is still not done after Seconds.
bool WaitUntil(const std::function<bool()>& Done, double Seconds);
double SecondsSince(TClock::time_point Start);
// What a program just started writes first on the pipe Fd (its display or
// its address), then closes the pipe; empty if nothing comes within 10 s.
std::string FirstLine(int Fd);
// Starts Args in the process group Group (a new one when Group is -1), its
// standard output on Out (thrown away when -1). It ends with the test
// program, however that ends: a program stopped by its time limit leaves
// nothing running.
pid_t Spawn(const std::vector<std::string>& Args, pid_t Group, int Out = -1);
// Asks the child Pid to end (SIGTERM) and ends it (SIGKILL) if it has not
// after Seconds; reaps it either way.
void EndChild(pid_t Pid, double Seconds);
// The processes whose parent is Parent.
std::vector<pid_t> ChildrenOf(pid_t Parent);
// Whether Pid is still a process that runs (a zombie has ended).
bool Running(pid_t Pid);
// Ends a child just forked when the test program ends.
void EndWithTheTestProgram();
