// A whole game on the headless backend: the real main window and handlers,
// a clock the test moves in system ticks, scripted answers to message boxes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/Application.h"
#include "platform/kit/SystemTick.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Unit1.h"

class HeadlessGame : public ::testing::Test {
protected:
    HeadlessGame()
    {
        App.Title = "Zarnok by Quillet";
        App.CreateForm(Form1, Game);
        Form = Form1;
    }

    // GameClock reads Ms from now on.
    void SetClock(std::int32_t Ms) { Backend.Tick = static_cast<std::uint32_t>(Ms); }
    void AdvanceClock(std::int32_t Ms) { Backend.Tick += static_cast<std::uint32_t>(Ms); }

    // One system tick (1/64 s) later: the timer fires, then the queue is empty
    // and the idle event runs. Readings go 0, 15, 31, 46, 62, ...
    void Tick()
    {
        ++SystemTicks;
        SetClock(static_cast<std::int32_t>(TickCountAfter(SystemTicks)));
        App.HandleTimer(Form->Timer1);
        App.HandleIdle();
    }

    // One call of the tick with the clock moved on by Ms.
    void TickAfter(std::int32_t Ms)
    {
        AdvanceClock(Ms);
        bool Done = true;
        Form->MyIdleHandler(nullptr, Done);
    }

    // A shot step with the alien held still: its last step is made to be now.
    void ShotStepOnly()
    {
        AdvanceClock(16);
        Game.LastAlienStep = App.GameClock();
        bool Done = true;
        Form->MyIdleHandler(nullptr, Done);
    }

    void Press(WORD Key) { App.HandleKeyDown(Key); }

    // A shot straight under the alien, so that the next shot step hits it.
    TImage* ShotUnderAlien()
    {
        const TImage* Alien = Form->Image1;
        return AddShot(Alien->Left + Alien->Width / 2 - 4, Alien->Top + Alien->Height + 4);
    }

    // Hits the alien until it is shot down.
    void ShootDown()
    {
        const int Score = Game.Score;
        while (Game.Score == Score) {
            ShotUnderAlien();
            TickAfter(16);
        }
    }

    // A shot in flight at Left, Top, made as firing makes one.
    TImage* AddShot(int Left, int Top)
    {
        auto* Node = new TShotNode{new TImage(&App), nullptr};
        Node->Image->SetParent(Form);
        Node->Image->Picture.Assign(Form->Image3->Picture);
        Node->Image->SetAutoSize(true);
        Node->Image->Left = Left;
        Node->Image->Top = Top;
        AppendShot(Game, Node);
        return Node->Image;
    }

    bool OnWindow(const TImage* Sprite) const
    {
        const auto& Controls = Form->Controls();
        return std::find(Controls.begin(), Controls.end(), Sprite) != Controls.end();
    }

    int ShotCount() const
    {
        int N = 0;
        for (TShotNode* P = Game.ShotHead; P != nullptr; P = P->Next)
            ++N;
        return N;
    }

    THeadlessBackend Backend;
    TApplication App{Backend};
    TGameVars Game;
    TForm1* Form = nullptr;
    std::int64_t SystemTicks = 0;
};
