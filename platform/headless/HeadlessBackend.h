// A window system without a window, for tests: the test sets the clock and
// scripts the answers to message boxes; every box shown is recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct TShownBox {
    std::string Text;
    std::string Caption;
    int Flags;
    int Answer;
};

class THeadlessBackend : public TBackend {
public:
    std::uint32_t Tick = 0;  // the system tick count the game reads
    int ScreenW = 1920;
    int ScreenH = 1080;

    std::deque<int> Answers;         // taken one per box; IDCLOSED when none is left
    std::vector<TShownBox> Boxes;    // every box shown, in order
    // Runs while a box is up, before it is answered (the message loop of a
    // real box goes on delivering timer events meanwhile).
    std::function<void(const TShownBox&)> WhileBoxIsUp;

    std::uint32_t TickCount() override { return Tick; }
    int ScreenWidth() override { return ScreenW; }
    int ScreenHeight() override { return ScreenH; }
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override;
    void CaptionChanged(TForm&) override {}
    // There are no messages to wait for: tests deliver them one by one.
    void RunMessageLoop(TApplication&) override {}
};
