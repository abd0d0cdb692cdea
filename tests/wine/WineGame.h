// The Windows game under wine on a private X server, its window up, and the
// player's hands: keys go through the X server (XTEST) with the pointer on
// the window meant, since wine hands them to the window that has the focus.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameOnScreen.h"

// Ends every process of the test's wine prefix and its server; the next test
// starts them again on its own X server.
void EndWine();
// Runs a wine command to its end with its output thrown away; its status.
int RunWine(const std::string& Arguments);
// The game zarnok-under-wine.sh starts on Desktop: ZARNOK_WIN_EXE, or Exe as
// wine names it.
std::map<std::string, std::string> WineEnvironment(const TDesktop& Desktop, const std::string& Exe = "");

class WineGame : public GameOnScreen {
protected:
    using GameOnScreen::GameOnScreen;
    void TearDown() override;

    std::map<std::string, std::string> Environment() const override { return WineEnvironment(Desktop, Exe); }
    // A fresh wine server and its services take a few seconds to come up.
    double WindowPatience() const override { return 30.0; }
    void Press(const TWindow& W, const std::string& Keys) override;
    // Windows' own Yes/No box takes no Escape: it has no Cancel.
    std::string NoKey() const override { return "n"; }
    // Wine draws the window under a box again some time after the box is up.
    TPromptness Promptly() const override { return {Patience}; }
    // Wine's own work slows the game more on a busy machine: more tries.
    TPaceMeasure PaceMeasure() const override { return {TPaceMeasure{}.Tolerance, 8}; }
    std::map<std::string, std::string> NoDisplay() const override { return {{"DISPLAY", ""}}; }
    std::string NoDisplaySays() const override { return "zarnok: Cannot open the game's window."; }
    std::string Lacks(TNeeds Need) const override;
    // Wine takes the language from the C library's locale, compiled by
    // run.sh into the folder ZARNOK_WINE_LOCALES names (as LOCPATH).
    std::map<std::string, std::string> InLanguage(const TDesktopLanguage& Language) const override;
    std::string LacksLanguage(const TDesktopLanguage& Language) const override;
    std::vector<TWindow> LeftOnScreen() const override;

    std::string Exe;  // the game to start, as wine names it; the build's own when empty
};
