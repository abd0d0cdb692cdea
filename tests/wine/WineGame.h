// The Windows game under wine on a private X server, its window up, and the
// player's hands: keys go through the X server (XTEST) with the pointer on
// the window meant, since wine hands them to the window that has the focus.
#pragma once

#include <map>
#include <string>

#include "GameOnScreen.h"

// Ends every process of the test's wine prefix and its server; the next test
// starts them again on its own X server.
void EndWine();
// Runs a wine command to its end with its output thrown away; its status.
int RunWine(const std::string& Arguments);

class WineGame : public GameOnScreen {
protected:
    void TearDown() override;

    // The game zarnok-under-wine.sh starts: ZARNOK_WIN_EXE, or Exe as wine names it.
    std::map<std::string, std::string> Environment() const override;
    // A fresh wine server and its services take a few seconds to come up.
    double WindowPatience() const override { return 30.0; }
    void Press(const TWindow& W, const std::string& Keys) override;

    std::string Exe;  // the game to start, as wine names it; the build's own when empty
};
