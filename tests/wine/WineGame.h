// The Windows game under wine on a private X server, its window up, and the
// player's hands: keys go through the X server (XTEST) with the pointer on
// the window meant, since wine hands them to the window that has the focus.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Desktop.h"
#include "GameProcess.h"
#include "KeptShots.h"

constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Background = 0xF0F0F0;

// Ends every process of the test's wine prefix and its server; the next test
// starts them again on its own X server.
void EndWine();
// Runs a wine command to its end with its output thrown away; its status.
int RunWine(const std::string& Arguments);
// Keys pressed as a player would, on window W.
void Press(const TDesktop& Desktop, const TWindow& W, const std::string& Keys);

class WineGame : public ::testing::Test {
protected:
    // Exe: the game to start, as wine names it; the build's own when empty.
    void Start(const std::string& Exe = "");
    void SetUp() override { Start(); }
    void TearDown() override;

    TShot Shoot();
    // Where Colour lies between two rows of the client area, in its coordinates.
    TBounds InClient(const TShot& Shot, std::uint32_t Colour, int Top, int Bottom) const;
    // The player's ship sits at Top 470; the alien stays above it until the end.
    TBounds Alien(const TShot& Shot) const { return InClient(Shot, Blue, 0, 459); }
    TBounds Player(const TShot& Shot) const { return InClient(Shot, Blue, 460, 573); }
    // Escape, then Yes on the exit question: the game ends with status 0.
    void QuitWithEscapeAndYes();

    TDesktop Desktop;
    std::unique_ptr<TGameProcess> Game;
    TWindow Main;
    TClock::time_point Started;  // when the game was started
    TShot Last;
};
