// The installer under wine: installed silently, the installed game started and
// ended, its Start-menu shortcut there, and the uninstaller taking it all away.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunSettings.h"
#include "WineGame.h"

namespace fs = std::filesystem;

namespace {

fs::path DriveC()
{
    const char* Prefix = std::getenv("WINEPREFIX");
    return fs::path(Prefix != nullptr ? Prefix : "") / "drive_c";
}

// The game's shortcuts in the Start menus of the prefix, all users' and each user's.
int Shortcuts()
{
    int Found = 0;
    for (const char* Where : {"ProgramData", "users"}) {
        std::error_code Error;
        for (auto It = fs::recursive_directory_iterator(DriveC() / Where, Error);
             It != fs::recursive_directory_iterator(); It.increment(Error))
            if (It->path().filename() == "Zarnok.lnk" && It->path().string().find("Start Menu") != std::string::npos)
                ++Found;
    }
    return Found;
}

bool Registered()
{
    return RunWine("reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zarnok'") == 0;
}

}  // namespace

class TheInstaller : public WineGame {
protected:
    void SetUp() override {}  // the game is started once it is installed
};

TEST_F(TheInstaller, InstallsTheGameWithItsShortcutAndUninstallsIt)
{
    const std::string Installer = Setting("ZARNOK_WIN_INSTALLER", "the installer");
    const fs::path Folder = DriveC() / "Program Files" / "Zarnok";
    ASSERT_FALSE(fs::exists(Folder));

    ASSERT_EQ(RunWine("'" + Installer + "' /S"), 0);
    EXPECT_TRUE(fs::exists(Folder / "zarnok.exe"));
    EXPECT_TRUE(fs::exists(Folder / "Uninstall.exe"));
    EXPECT_EQ(Shortcuts(), 1) << "no Start-menu shortcut \"Zarnok\"";
    EXPECT_TRUE(Registered()) << "no uninstaller in Apps & features";

    Exe = "C:\\Program Files\\Zarnok\\zarnok.exe";
    Start();
    if (HasFatalFailure())
        return;
    QuitWithEscapeAndYes();
    Game.reset();

    // The uninstaller copies itself away and returns at once: wait for it.
    ASSERT_EQ(RunWine("'C:\\Program Files\\Zarnok\\Uninstall.exe' /S"), 0);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(Folder) && Shortcuts() == 0 && !Registered(); }, 30.0))
        << "left behind: " << (fs::exists(Folder) ? Folder.string() + " " : "")
        << (Shortcuts() != 0 ? "the shortcut " : "") << (Registered() ? "the uninstaller's entry" : "");
}
