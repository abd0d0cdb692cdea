// The real executable, started as a player would start it, with its standard
// error kept for the test to read.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

class TGameProcess {
public:
    // Environment changes on top of the test's own; an empty value unsets.
    explicit TGameProcess(const std::map<std::string, std::string>& Environment);
    ~TGameProcess();
    TGameProcess(const TGameProcess&) = delete;
    TGameProcess& operator=(const TGameProcess&) = delete;

    // The exit status once it has ended within Seconds (128 + signal when a
    // signal killed it), nothing while it still runs.
    std::optional<int> WaitForExit(double Seconds);
    void Signal(int Signal) const;
    std::string StandardError() const;

private:
    pid_t FPid = -1;
    std::optional<int> FStatus;
    std::string FErrorFile;
};
