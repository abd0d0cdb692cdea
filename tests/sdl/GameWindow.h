// The window suite's fixture for the SDL build: the Linux game started as a
// player starts it, keys through xdotool, its boxes' text read back in the
// font the SDL box draws it in. The suite's cases are in tests/window/.
#pragma once

#include <string>

#include "BoxText.h"
#include "GameOnScreen.h"

class SdlGame : public GameOnScreen {
protected:
    using GameOnScreen::GameOnScreen;

    std::string Lacks(TNeeds) const override { return ""; }
    bool BoxShows(const TWindow& Box, const std::string& Line) const override
    {
        return ::ShowsLine(Desktop, Box, Line);
    }
    bool BoxShowsCaption(const TWindow& Box, const std::string& Marked, const std::string& Language) const override
    {
        return ::ShowsCaption(Desktop, Box, Marked, Language);
    }
};

using GameWindow = SdlGame;
