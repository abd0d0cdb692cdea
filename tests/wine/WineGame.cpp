#include "WineGame.h"

#include <sys/wait.h>

#include <cstdlib>

#include "RunSettings.h"

void EndWine()
{
    // With no wine server left there is nothing to end: no failure.
    if (std::system("wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1") != 0) {
    }
}

int RunWine(const std::string& Arguments)
{
    const std::string Command = "wineserver </dev/null >/dev/null 2>&1; wine " + Arguments + " </dev/null >/dev/null 2>&1";
    const int Result = std::system(Command.c_str());
    return WIFEXITED(Result) ? WEXITSTATUS(Result) : -1;
}

void WineGame::TearDown()
{
    GameOnScreen::TearDown();
    Game.reset();
    EndWine();
}

std::map<std::string, std::string> WineGame::Environment() const
{
    return {{"DISPLAY", Desktop.Name()},
            {"ZARNOK_WIN_EXE", Exe.empty() ? Setting("ZARNOK_WIN_EXE", "zarnok.exe") : Exe},
            {"LC_ALL", "C"}};
}

void WineGame::Press(const TWindow& W, const std::string& Keys)
{
    Desktop.MovePointerInto(W);
    if (std::system(("xdotool key --delay 30 " + Keys + " >/dev/null 2>&1").c_str()) != 0)
        ADD_FAILURE() << "xdotool key " << Keys;
}
