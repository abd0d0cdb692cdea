// A flood of key presses: every key of the keyboard, held keys repeating, as
// fast as xdotool sends them. The game must keep its pace and its caption.

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "Faults.h"

namespace {

// Every key but Escape, which would rightly stop the game with its question,
// and the arrows that steer, which come in pairs that cancel out.
const char* const Keyboard[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12", "space", "Return", "Tab", "BackSpace", "Delete", "Insert", "Home", "End",
    "Prior", "Next", "Up", "Down", "Control_L", "Control_R", "Shift_L", "Shift_R", "Alt_L", "Alt_R",
    "Super_L", "Menu", "Caps_Lock", "Num_Lock", "Scroll_Lock", "Pause", "Print", "minus", "equal", "bracketleft",
    "bracketright", "backslash", "semicolon", "apostrophe", "grave", "comma", "period", "slash", "KP_0", "KP_1",
    "KP_5", "KP_9", "KP_Add", "KP_Subtract", "KP_Multiply", "KP_Divide", "KP_Enter", "KP_Decimal"};

// An xdotool script of Presses key presses. Left and Right come in pairs, so
// that the ship stays where it is and its shots keep rising in one column;
// Up and Ctrl come often, so that they do.
std::string FloodScript(int Presses, std::uint32_t Seed)
{
    std::mt19937 Rng(Seed);
    auto Pick = [&](int N) { return static_cast<int>(Rng() % static_cast<std::uint32_t>(N)); };
    std::ostringstream Script;
    std::vector<std::string> Line;
    auto Flush = [&] {
        if (Line.empty())
            return;
        Script << "key --delay 0";
        for (const std::string& K : Line)
            Script << ' ' << K;
        Script << '\n';
        Line.clear();
    };
    const int KeyCount = static_cast<int>(sizeof Keyboard / sizeof *Keyboard);
    for (int Sent = 0; Sent < Presses;) {
        const int R = Pick(100);
        if (R < 3) {
            // Held: the server repeats the press until it is let go.
            Flush();
            const std::string Key = R == 0 ? "Up" : Keyboard[Pick(KeyCount)];
            for (int Repeat = 5 + Pick(20); Repeat > 0 && Sent < Presses; --Repeat, ++Sent)
                Script << "keydown --delay 0 " << Key << '\n';
            Script << "keyup --delay 0 " << Key << '\n';
        } else if (R < 8) {
            Line.push_back(R < 6 ? "Right" : "Left");
            Line.push_back(R < 6 ? "Left" : "Right");
            Sent += 2;
        } else if (R < 40) {
            Line.push_back(R < 30 ? "Up" : R < 35 ? "Control_L" : "Control_R");
            ++Sent;
        } else {
            Line.push_back(Keyboard[Pick(KeyCount)]);
            ++Sent;
        }
        if (Line.size() >= 200)
            Flush();
    }
    Flush();
    return Script.str();
}

int ScoreIn(const std::string& Caption)
{
    return Caption.compare(0, 7, "Score: ") == 0 ? std::atoi(Caption.c_str() + 7) : -1;
}

}  // namespace

using Flood = GameOnScreen;

TEST_F(Flood, TwentyThousandKeysNeitherStopNorSlowTheGame)
{
    TAlienWatch Watch(Desktop.Name(), Main);
    Desktop.MovePointerInto(Main);  // keys through the server go to the window under the pointer

    // First five hits, from the ship firing straight up from the middle as the
    // alien comes past: one a pass, since each turns it away. The sixth, during
    // the flood, must show in the caption. (A column of shots near an edge
    // would trap the alien between them, and it would soon reach the ship.)
    std::string ToTheMiddle;
    for (int I = 0; I < 40; ++I)
        ToTheMiddle += "Right ";
    Desktop.Key(Main, ToTheMiddle);
    Desktop.KeyDown("Up");
    bool Shrunk = WaitUntil(
        [&] {
            const TAlienSeen Seen = Watch.Look();
            return Seen.Found && Seen.Width <= 30;
        },
        90);
    Desktop.KeyUp("Up");
    ASSERT_TRUE(Shrunk) << "the alien was not hit five times";
    const int Before = ScoreIn(Watch.Caption());
    ASSERT_GE(Before, 0) << Watch.Caption();

    const std::uint32_t Seed = 20240611;
    const std::string ScriptPath = ShotsFolder() + "/flood.xdo";
    std::ofstream(ScriptPath) << FloodScript(20000, Seed);
    RecordProperty("Seed", std::to_string(Seed));

    std::atomic<bool> Flooding{true};
    const auto Start = TClock::now();
    std::thread Sender([&] {
        Output("xdotool " + ScriptPath + " 2>&1");
        Flooding = false;
    });
    std::vector<TAlienSeen> Looks;
    std::vector<int> Scores;
    int Highest = Before;
    while (Flooding) {
        Looks.push_back(Watch.Look());
        if (Looks.size() % 8 == 0) {
            Scores.push_back(ScoreIn(Watch.Caption()));
            Highest = std::max(Highest, Scores.back());
        }
    }
    Sender.join();
    const double Lasted = SecondsSince(Start);
    // The shot down may come just after the last key, as the alien comes round.
    const bool DuringFlood = Highest > Before;
    WaitUntil([&] { return (Highest = std::max(Highest, ScoreIn(Watch.Caption()))) > Before; }, Patience);

    const TStepCount Pace = StepsOf(Looks);
    std::printf("flood: 20000 presses in %.1f s; the alien made %.0f steps in the %.1f s measured, %.1f a second"
                " (%zu looks); the caption went from %d to %d %s\n",
                Lasted, Pace.Steps, Pace.Seconds, Pace.PerSecond(), Looks.size(), Before, Highest,
                DuringFlood ? "during the flood" : "after it");
    RecordProperty("FloodSeconds", std::to_string(Lasted));
    RecordProperty("StepsPerSecond", std::to_string(Pace.PerSecond()));

    EXPECT_FALSE(Game->WaitForExit(0.1)) << Game->StandardError();
    EXPECT_GE(Pace.Seconds, Lasted / 2) << "too few clean looks at the alien to measure its pace";
    EXPECT_GE(Pace.PerSecond(), 0.9 * 64) << "steps a second during the flood; the original makes 64";
    for (int Score : Scores)
        EXPECT_GE(Score, Before) << "the caption stopped showing the score";
    EXPECT_GT(Highest, Before) << "the caption did not follow the score";

    // And the game still answers.
    QuitWithEscapeAndYes();
}
