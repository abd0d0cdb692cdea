#include "WineGame.h"

#include <sys/wait.h>

#include <cstdlib>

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

void Press(const TDesktop& Desktop, const TWindow& W, const std::string& Keys)
{
    Desktop.MovePointerInto(W);
    if (std::system(("xdotool key --delay 30 " + Keys + " >/dev/null 2>&1").c_str()) != 0)
        ADD_FAILURE() << "xdotool key " << Keys;
}

void WineGame::Start(const std::string& Exe)
{
    const char* Built = std::getenv("ZARNOK_WIN_EXE");
    ASSERT_TRUE(Built != nullptr) << "ZARNOK_WIN_EXE must name zarnok.exe";
    Started = TClock::now();
    Game = std::make_unique<TGameProcess>(std::map<std::string, std::string>{
        {"DISPLAY", Desktop.Name()}, {"ZARNOK_WIN_EXE", Exe.empty() ? Built : Exe}, {"LC_ALL", "C"}});
    // A fresh wine server and its services take a few seconds to come up.
    const auto Window = Desktop.WaitForWindow("Score: 0", 30.0);
    ASSERT_TRUE(Window) << "no window titled \"Score: 0\" within 30 s; standard error: " << Game->StandardError();
    Main = *Window;
}

void WineGame::TearDown()
{
    KeepIfFailed(Last);
    Game.reset();
    EndWine();
}

TShot WineGame::Shoot()
{
    Last = Desktop.Screenshot();
    return Last;
}

TBounds WineGame::InClient(const TShot& Shot, std::uint32_t Colour, int Top, int Bottom) const
{
    return FindInClient(Shot, Main, Colour, Top, Bottom);
}

void WineGame::QuitWithEscapeAndYes()
{
    Press(Desktop, Main, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", 5.0);
    ASSERT_TRUE(Box) << Game->StandardError();
    Press(Desktop, *Box, "Return");
    const auto Ended = Game->WaitForExit(5.0);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0);
}
