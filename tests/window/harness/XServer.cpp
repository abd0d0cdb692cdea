/*
 * Forks a child that becomes Xvfb, and learns through a pipe which display number the server
 * chose. The parent goes on once it has read that line.
 */
#include "XServer.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "Processes.h"

std::string StartXvfb(pid_t& Server, int Width, int Height, TServerFonts Fonts)
{
    // -noreset: a server that resets when its last client goes would hand a
    // game started meanwhile to SDL's invisible off-screen driver.
    int Ready[2];
    if (pipe(Ready) != 0)
        throw std::runtime_error("pipe");
    Server = fork();
    if (Server == 0) {
        EndWithTheTestProgram();
        close(Ready[0]);
        const int Null = open("/dev/null", O_RDWR);
        dup2(Null, 0);
        dup2(Null, 1);
        dup2(Null, 2);
        const std::string Fd = std::to_string(Ready[1]);
        const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
        // The array only borrows the text of Fd and Screen, so both must live until execvp.
        std::vector<const char*> Arguments{"Xvfb", "-displayfd", Fd.c_str(), "-noreset", "-nolisten", "tcp",
                                           "-screen", "0", Screen.c_str()};
        if (Fonts == TServerFonts::BuiltInsOnly)
            Arguments.insert(Arguments.end(), {"-fp", "built-ins"});
        Arguments.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(Arguments.data()));
        // Reached only when execvp fails. _exit leaves alone the exit handlers and stdio buffers
        // copied from the test program.
        _exit(127);
    }
    // While the parent held its own write end, the pipe could not reach end of file if the server
    // died.
    close(Ready[1]);
    const std::string Number = FirstLine(Ready[0]);
    if (Number.empty())
        throw std::runtime_error("Xvfb did not start");
    return ":" + Number;
}
