// What must hold however the game is played, and a game on the headless
// backend that takes events one at a time and checks all of it after each.
// Shared by the soak and the fuzzer, so it needs no test framework.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/kit/SystemTick.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Unit1.h"

namespace Invariants {

// The alien's sizes from full size down to its fifth hit; the sixth shoots it down.
struct TSize {
    int Width, Height;
};
constexpr TSize AlienSizes[] = {{130, 27}, {97, 24}, {72, 21}, {54, 18}, {40, 16}, {30, 14}};

template <class... T>
std::string Say(const T&... Parts)
{
    std::ostringstream S;
    (S << ... << Parts);
    return S.str();
}

// The first rule the game breaks right now, or "" when every one holds.
// InBox: one of the game's message boxes is up, so the game must be paused.
inline std::string Broken(const TApplication& App, const TGameVars& Game, const TForm1& Form, bool InBox)
{
    // The shot list: both ends null together, no cycle, the tail last.
    if ((Game.ShotHead == nullptr) != (Game.ShotTail == nullptr))
        return Say("ShotHead ", Game.ShotHead, " and ShotTail ", Game.ShotTail, " are not null together");
    for (const TShotNode *Slow = Game.ShotHead, *Fast = Game.ShotHead; Fast != nullptr && Fast->Next != nullptr;) {
        Slow = Slow->Next;
        Fast = Fast->Next->Next;
        if (Slow == Fast)
            return "the shot list has a cycle";
    }
    const TShotNode* Last = nullptr;
    std::size_t Count = 0;
    for (const TShotNode* P = Game.ShotHead; P != nullptr; P = P->Next, ++Count)
        Last = P;
    if (Last != Game.ShotTail)
        return "ShotTail is not the last node of the shot list";

    // Every node's sprite is alive (the application still owns it) and on the
    // window, and nothing else is on the window but the three designed sprites.
    const auto& Owned = App.Components();
    const auto& Controls = Form.Controls();
    if (Controls.size() < 3 || Controls[0] != Form.Image1 || Controls[1] != Form.Image2 || Controls[2] != Form.Image3)
        return "the window does not start with the alien, the player and the shot template";
    if (Controls.size() != 3 + Count)
        return Say("the window holds ", Controls.size() - 3, " shots but the list ", Count);
    // A shot's sprite goes with its shot: nothing piles up over a long game.
    if (Owned.size() != 1 + Count)
        return Say("the application owns ", Owned.size(), " components for ", Count, " shots and the window");
    std::size_t I = 0;
    for (const TShotNode *P = Game.ShotHead, *Before = nullptr; P != nullptr; Before = P, P = P->Next, ++I) {
        const TImage* Shot = P->Image;
        // Compared as addresses only: a destroyed sprite must not be touched.
        if (std::find(Owned.begin(), Owned.end(), static_cast<const TComponent*>(Shot)) == Owned.end())
            return Say("shot ", I, "'s sprite has been destroyed");
        if (std::find(Controls.begin() + 3, Controls.end(), Shot) == Controls.end() || Shot->Parent() != &Form)
            return Say("shot ", I, "'s sprite is not on the window");
        for (const TShotNode* Q = Game.ShotHead; Q != P; Q = Q->Next)
            if (Q->Image == Shot)
                return Say("shot ", I, " shares its sprite with an older shot");
        // Made 20 px above the ship and 21 px right of its left edge, climbing
        // 5 px a step, gone once wholly above the window; each fired only once
        // the one before had climbed 50 px clear of the ship.
        if (Shot->Width != 9 || Shot->Height != 15 || !Shot->Visible)
            return Say("shot ", I, " is ", Shot->Width, " x ", Shot->Height, Shot->Visible ? "" : ", hidden");
        if (Shot->Top % 5 != 0 || Shot->Top < -15 || Shot->Top > 450)
            return Say("shot ", I, " at Top ", Shot->Top);
        if ((Shot->Left - 21) % 10 != 0 || Shot->Left < 21 || Shot->Left > 821)
            return Say("shot ", I, " at Left ", Shot->Left);
        if (Before != nullptr && Shot->Top - Before->Image->Top < 45)
            return Say("shot ", I, " at Top ", Shot->Top, " is too close under the one before at ",
                       Before->Image->Top);
    }

    const TImage* Alien = Form.Image1;
    const TImage* Player = Form.Image2;
    if (std::none_of(std::begin(AlienSizes), std::end(AlienSizes),
                     [&](TSize S) { return S.Width == Alien->Width && S.Height == Alien->Height; }))
        return Say("the alien is ", Alien->Width, " x ", Alien->Height);
    if (!Alien->Stretch || Alien->Picture.Width() != 130 || Alien->Picture.Height() != 27)
        return "the alien's picture is not its own 130 x 27 stretched to it";
    if (Alien->Tag != 1 && Alien->Tag != -1)
        return Say("the alien's direction is ", Alien->Tag);
    if (Alien->Top < 0 || Alien->Top + Alien->Height >= Player->Top)
        return Say("the alien at Top ", Alien->Top, " is not between the top and the player's ship");
    if (Player->Top != Form.Height() - Player->Height - 35 || Player->Width != 51 || Player->Height != 94)
        return Say("the player's ship is ", Player->Width, " x ", Player->Height, " at Top ", Player->Top);
    if (Player->Left % 10 != 0 || Player->Left < 0 || Player->Left + Player->Width + 10 > Form.Width())
        return Say("the player's ship at Left ", Player->Left);
    if (Form.Image3->Visible || Form.Image3->Width != 9 || Form.Image3->Height != 15)
        return "the shot template has changed";

    if (Game.Score < 0)
        return Say("Score ", Game.Score);
    if (!(Game.AlienInterval > 0 && Game.AlienInterval <= Game.StartInterval) ||
        !(Game.NextAlienInterval > 0 && Game.NextAlienInterval <= Game.StartInterval) ||
        Game.StartInterval != 0.01f || Game.ShotInterval != 0.01f)
        return Say("intervals: alien ", Game.AlienInterval, ", next ", Game.NextAlienInterval, ", start ",
                   Game.StartInterval, ", shots ", Game.ShotInterval);
    if (Game.Paused != InBox)
        return InBox ? "the game runs while a box is up" : "the game is paused with no box up";

    const std::string& Caption = Form.Caption();
    const bool ScoreCaption = Caption.size() > 7 && Caption.compare(0, 7, "Score: ") == 0 &&
                              std::all_of(Caption.begin() + 7, Caption.end(), [](char C) { return C >= '0' && C <= '9'; });
    if (!ScoreCaption && Caption != "Form1")
        return Say("the caption reads \"", Caption, "\"");
    return "";
}

// One thing the platform can deliver to the game.
enum class TEventKind {
    Advance,     // the clock moves on by Value ms, nothing is delivered
    Timer,       // Timer1 fires
    Idle,        // the queue has been emptied
    SystemTick,  // the clock moves on to the next 1/64 s, the timer fires, then the idle event
    Key,         // key down with virtual-key code Value
    Close,       // a request to close the window
};

struct TEvent {
    TEventKind Kind;
    int Value = 0;
};

// The real main window on the headless backend, played one event at a time.
// Answer decides what happens while a box is up: it may give the game events
// through InBox and returns the button pressed. The game is over once the
// process has ended or the application has terminated, or at the first rule
// broken; Fault() then says which.
class TPlayedGame {
public:
    using TAnswer = std::function<int(TPlayedGame& Game, const TShownBox& Box)>;

    TPlayedGame(std::uint32_t StartTick, TAnswer AnAnswer)
        : App(WithTick(Backend, StartTick)), Answer(std::move(AnAnswer))
    {
        Backend.WhileBoxIsUp = [this](const TShownBox& Box) { BoxIsUp(Box); };
        App.Title = "Zarnok by Quillet";
        App.CreateForm(Form1, Game);
        Form = Form1;
        Check(false);
    }

    ~TPlayedGame() { Form1 = nullptr; }
    TPlayedGame(const TPlayedGame&) = delete;
    TPlayedGame& operator=(const TPlayedGame&) = delete;

    // Gives the game one event, then checks every rule. False once it is over.
    bool Apply(const TEvent& Event)
    {
        if (Over)
            return false;
        SaidNoToPlayAgain = SaidYesToExit = false;
        try {
            Deliver(Event, false);
        } catch (const EProcessEnd& End) {
            Over = true;
            ProcessEnded = true;
            if (!SaidNoToPlayAgain)
                Fail("the process ended without No to \"Play again?\"");
            else if (End.Status != 0)
                Fail(Say("the process ended with status ", End.Status));
            return false;
        }
        Backend.Boxes.clear();
        if (SaidNoToPlayAgain)
            Fail("No to \"Play again?\" did not end the process");
        if (App.Terminated() != SaidYesToExit)
            Fail(SaidYesToExit ? "Yes to the exit question did not end the game"
                               : "the application terminated without Yes to the exit question");
        if (App.Terminated())
            Over = true;
        Check(false);
        return !Over;
    }

    // While a box is up: the timer and the clock go on and close requests may
    // arrive; keys and the idle event do not reach the game.
    void InBox(const TEvent& Event)
    {
        if (Over || Event.Kind == TEventKind::Key || Event.Kind == TEventKind::Idle)
            return;
        Deliver(Event, true);
        Check(true);
        if (Still != Snapshot())
            Fail("something moved while a box was up");
    }

    bool IsOver() const { return Over; }
    bool Ended() const { return ProcessEnded; }
    bool Terminated() const { return App.Terminated(); }
    const std::string& Fault() const { return FFault; }
    std::uint32_t Tick() const { return Backend.Tick; }
    const TForm1& Window() const { return *Form; }
    const TGameVars& Vars() const { return Game; }

    // What this game went through.
    std::int64_t Boxes = 0;
    std::int64_t GamesLost = 0;
    std::int64_t Kills = 0;
    int MostShotsInFlight = 0;

private:
    static THeadlessBackend& WithTick(THeadlessBackend& B, std::uint32_t Tick)
    {
        B.Tick = Tick;
        return B;
    }

    void Deliver(const TEvent& Event, bool FromBox)
    {
        const int Score = Game.Score;
        switch (Event.Kind) {
        case TEventKind::Advance:
            Backend.Tick += static_cast<std::uint32_t>(Event.Value);
            break;
        case TEventKind::Timer:
            App.HandleTimer(Form->Timer1);
            break;
        case TEventKind::Idle:
            App.HandleIdle();
            break;
        case TEventKind::SystemTick:
            // The tick count goes up by 15 or 16 ms, 64 times a second.
            Phase += SystemTickUs;
            Backend.Tick += Phase / 1000;
            Phase %= 1000;
            App.HandleTimer(Form->Timer1);
            if (!FromBox)
                App.HandleIdle();
            break;
        case TEventKind::Key:
            App.HandleKeyDown(static_cast<WORD>(Event.Value));
            break;
        case TEventKind::Close:
            App.HandleCloseRequest();
            break;
        }
        if (Game.Score == Score + 1)
            ++Kills;
    }

    void BoxIsUp(const TShownBox& Box)
    {
        ++Boxes;
        if (++Depth > 1)
            Fail(Say("a second box \"", Box.Text, "\" while one was up"));
        const std::string Unexpected = WhyUnexpected(Box);
        if (!Unexpected.empty())
            Fail(Unexpected);
        ExpectedNext = Box.Caption == "Destroyed!" ? "Final score" : Box.Caption == "Final score" ? "Play again?" : "";
        if (Box.Caption == "Destroyed!")
            ++GamesLost;
        // The end-of-game boxes come up with the next game laid out already.
        const TImage* Alien = Form->Image1;
        if (Box.Caption != "Exit?" &&
            (Game.ShotHead != nullptr || Alien->Left != 0 || Alien->Top != 0 || Alien->Width != 130 ||
             Alien->Height != 27 || Alien->Tag != 1 || Game.AlienInterval != Game.StartInterval ||
             Game.NextAlienInterval != Game.StartInterval))
            Fail(Say("\"", Box.Text, "\" came up before the game was reset"));
        Check(true);
        Still = Snapshot();

        const int Button = Answer(*this, Box);
        Backend.Answers.push_front(Button);
        if (Box.Caption == "Play again?" && Button == IDNO)
            SaidNoToPlayAgain = true;
        if (Box.Caption == "Exit?" && Button == IDYES)
            SaidYesToExit = true;
        --Depth;
    }

    // The game's boxes, each where it may come: the exit question or the end
    // of the game at any time, and the end's three boxes in their order.
    std::string WhyUnexpected(const TShownBox& Box) const
    {
        std::string Text;
        int Flags = MB_OK;
        if (Box.Caption == "Exit?" && ExpectedNext.empty()) {
            Text = "Are you SURE you want to exit?";
            Flags = MB_YESNO;
        } else if (Box.Caption == "Destroyed!" && ExpectedNext.empty()) {
            Text = "The aliens have destroyed you!";
        } else if (Box.Caption == "Final score" && ExpectedNext == Box.Caption) {
            Text = Say("You shot down a total of ", Game.Score, " ships!");
        } else if (Box.Caption == "Play again?" && ExpectedNext == Box.Caption) {
            Text = "Play again?";
            Flags = MB_YESNO;
        } else {
            return Say("a box \"", Box.Caption, "\" (\"", Box.Text, "\") came where ",
                       ExpectedNext.empty() ? "none" : "\"" + ExpectedNext + "\"", " was due");
        }
        if (Box.Text != Text || Box.Flags != Flags)
            return Say("the box \"", Box.Caption, "\" says \"", Box.Text, "\" with flags ", Box.Flags);
        return "";
    }

    std::vector<int> Snapshot() const
    {
        const TImage* A = Form->Image1;
        std::vector<int> S{A->Left, A->Top, A->Width, A->Height, A->Tag, Form->Image2->Left};
        for (const TShotNode* P = Game.ShotHead; P != nullptr && S.size() < 1000; P = P->Next)
            S.push_back(P->Image->Top);
        return S;
    }

    void Check(bool Boxed)
    {
        if (!FFault.empty())
            return;
        const std::string Why = Broken(App, Game, *Form, Boxed);
        if (!Why.empty())
            return Fail(Why);
        int N = 0;
        for (const TShotNode* P = Game.ShotHead; P != nullptr; P = P->Next)
            ++N;
        MostShotsInFlight = std::max(MostShotsInFlight, N);
    }

    void Fail(const std::string& Why)
    {
        if (FFault.empty())
            FFault = Why;
        Over = true;
    }

    THeadlessBackend Backend;
    TApplication App;
    TGameVars Game;
    TForm1* Form = nullptr;
    TAnswer Answer;
    std::uint32_t Phase = 0;
    int Depth = 0;
    std::string ExpectedNext;  // the caption of the box that must come next, if any
    std::vector<int> Still;    // where everything stood when the box came up
    bool SaidNoToPlayAgain = false;
    bool SaidYesToExit = false;
    bool ProcessEnded = false;
    bool Over = false;
    std::string FFault;
};

}  // namespace Invariants
