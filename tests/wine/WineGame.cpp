/*
 * Runs shell commands to drive wine, and fills in the points where the game's window fixture
 * differs under wine. A test's environment map names its display and program, keys reach the game
 * through xdotool, and teardown ends the wine server so that the next test starts a fresh one. The
 * functions that say what is lacking return a reason, or an empty string when nothing is.
 */
#include "WineGame.h"

#include <sys/stat.h>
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
    // The semicolon keeps the server's own status out of the result: only wine's counts, even if a
    // server was already running.
    const std::string Command = "wineserver </dev/null >/dev/null 2>&1; wine " + Arguments + " </dev/null >/dev/null 2>&1";
    const int Result = std::system(Command.c_str());
    // system() gives a wait status, not an exit code: a command that exits with 3 yields 0x300,
    // unpacked here to 3. An end by signal becomes -1.
    return WIFEXITED(Result) ? WEXITSTATUS(Result) : -1;
}

void WineGame::TearDown()
{
    GameOnScreen::TearDown();
    Game.reset();
    // Last, because it kills whatever still runs in the prefix.
    EndWine();
}

std::map<std::string, std::string> WineEnvironment(const TDesktop& Desktop, const std::string& Exe)
{
    // LC_ALL outranks LANG and the other LC_ variables, so the tester's own locale does not change
    // the game's language.
    return {{"DISPLAY", Desktop.Name()},
            {"ZARNOK_WIN_EXE", Exe.empty() ? Setting("ZARNOK_WIN_EXE", "zarnok.exe") : Exe},
            {"LC_ALL", "C"}};
}

void WineGame::Press(const TWindow& W, const std::string& Keys)
{
    Desktop.MovePointerInto(W);
    // The shell splits Keys at spaces, so "Right Right" is two presses, 30 ms apart.
    if (std::system(("xdotool key --delay 30 " + Keys + " >/dev/null 2>&1").c_str()) != 0)
        ADD_FAILURE() << "xdotool key " << Keys;
}

std::string WineGame::Lacks(TNeeds Need) const
{
    switch (Need) {
    case TNeeds::BoxTextRead:
        return "Windows' own box draws its text in wine's font, which the window tests cannot read back";
    case TNeeds::IconAtOneSize:
        return "wine hands the desktop the program's icon at several sizes";
    case TNeeds::PosixSignals:
        return "the Windows build has no POSIX signal handlers: Windows ends a program its own ways";
    case TNeeds::VideoDriverPick:
        return "the Windows build has one way to open its window: no driver for a player to pick";
    case TNeeds::HeldCtrlRepeats:
        return "the X server repeats no modifier key, and wine, unlike a Windows keyboard, repeats none itself (measured: one shot in a second)";
    case TNeeds::ColouredAtMap:
        return "wine maps the game's X window before it draws anything in it (measured: no pixel of the background)";
    }
    return "";
}

namespace {

std::string LocaleName(const TDesktopLanguage& Language)
{
    return std::string(Language.Locale) + ".UTF-8";
}

}  // namespace

std::map<std::string, std::string> WineGame::InLanguage(const TDesktopLanguage& Language) const
{
    const std::string Locale = LocaleName(Language);
    // Call only after LacksLanguage returned an empty string: both the locale's name and the
    // variable must be non-null here.
    return {{"LOCPATH", std::getenv("ZARNOK_WINE_LOCALES")}, {"LANG", Locale}, {"LC_ALL", Locale}};
}

std::string WineGame::LacksLanguage(const TDesktopLanguage& Language) const
{
    if (Language.Locale == nullptr)
        return std::string("Windows' own box writes the system's language, and no locale stands for \"") +
               Language.Language + "\", a language the game has no catalog of";
    const char* Locales = std::getenv("ZARNOK_WINE_LOCALES");
    struct stat Info {};
    if (Locales == nullptr || stat((std::string(Locales) + "/" + LocaleName(Language)).c_str(), &Info) != 0)
        return "no locale " + LocaleName(Language) + " compiled in ZARNOK_WINE_LOCALES (tests/wine/run.sh compiles it)";
    return "";
}

std::vector<TWindow> WineGame::LeftOnScreen() const
{
    // Wine's own services keep their windows once the game has ended: the
    // input method's "Default IME" and untitled ones. Every window of the
    // game has a title.
    std::vector<TWindow> Left;
    for (const TWindow& W : Desktop.Windows())
        if (!W.Title.empty() && W.Title != "Default IME")
            Left.push_back(W);
    return Left;
}
