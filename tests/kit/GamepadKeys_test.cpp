// The keys a gamepad presses, on a scripted clock: what each button is in the
// game and in a box, the held button's repeats, a button held as a box comes
// up, two pads, a pad pulled out while held.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/GamepadKeys.h"

namespace {

// A pad's state from words: left right up down (the D-pad), a b start, and
// the stick: stick-left, stick-right, stick-down (past half its travel),
// stick-nudge (right, short of half).
TPadState Holding(const std::string& Words)
{
    // Starts with everything released, so an empty string gives a pad with no button held.
    TPadState State;
    std::istringstream In(Words);
    // Words add up, so "right stick-right" holds the D-pad and the stick at once; of two words for
    // the same stick axis the later wins.
    for (std::string Word; In >> Word;) {
        if (Word == "left") State.Left = true;
        else if (Word == "right") State.Right = true;
        else if (Word == "up") State.Up = true;
        else if (Word == "down") State.Down = true;
        else if (Word == "a") State.South = true;
        else if (Word == "b") State.East = true;
        else if (Word == "start") State.Start = true;
        else if (Word == "stick-left") State.StickX = -0.6f;
        else if (Word == "stick-right") State.StickX = 0.6f;
        else if (Word == "stick-down") State.StickY = 0.6f;
        else if (Word == "stick-nudge") State.StickX = 0.4f;
        else ADD_FAILURE() << "no such button: " << Word;
    }
    return State;
}

std::string NameOf(WORD Key)
{
    switch (Key) {
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_RETURN: return "Return";
    case VK_ESCAPE: return "Escape";
    // A key no case expects still shows up in the comparison, by its number.
    default: return std::to_string(Key);
    }
}

// What happens at a moment: a pad's state read ("read"), a pad pulled out
// ("gone"), a box coming up ("box") or going ("no box").
struct TEvent {
    int AtMs;
    const char* What;
    // Read by "read" and "gone" only; a box event concerns all the pads together.
    int Pad = 0;
    // Left empty in a "read", it is the release of whatever that pad held: {100, "read"} lets go
    // of pad 0 at 100 ms.
    const char* Buttons = "";
};

struct TCase {
    const char* Name;
    std::vector<TEvent> Events;
    // The last millisecond played, itself included. It lies well past the last expected key in the
    // cases that end with a release, so that a repeat going on after it would be caught.
    int EndMs;
    // The keys taken, as "ms Key", a repeat marked "+".
    std::vector<std::string> Keys;
    int TakeEveryMs = 1;  // a backend that reads its pads on the 1/64 s tick takes every 15 or 16
};

// Runs a case millisecond by millisecond on new pads, so nothing held or waiting passes from one
// case to the next.
std::vector<std::string> Play(const TCase& Case)
{
    TGamepadKeys Pads;
    std::vector<std::string> Keys;
    for (int Now = 0; Now <= Case.EndMs; ++Now) {
        // The events of a moment come before its keys are taken, which is why a button read at 0
        // ms can give "0 Right". Events of the same moment are applied in the order listed.
        for (const TEvent& Event : Case.Events) {
            if (Event.AtMs != Now)
                continue;
            const std::string What = Event.What;
            if (What == "read")
                Pads.Read(Event.Pad, Holding(Event.Buttons), Now);
            else if (What == "gone")
                Pads.Remove(Event.Pad);
            else
                Pads.BoxesChanged(What == "box");
        }
        // Events are still applied in the milliseconds skipped here. With 16, a tap read at 10 and
        // released at 12 must wait inside Pads and come out as "16 Up".
        if (Now % Case.TakeEveryMs != 0)
            continue;
        // Key 0 says nothing more is waiting. One moment can give several presses, as Start and A
        // read together give "0 Up" and "0 Escape", so they are taken until none is left.
        for (TPadPress Press = Pads.Take(Now); Press.Key != 0; Press = Pads.Take(Now))
            Keys.push_back(std::to_string(Now) + " " + NameOf(Press.Key) + (Press.Repeat ? "+" : ""));
    }
    return Keys;
}

TEST(GamepadKeysTest, PressesTheKeysTheGameAndItsBoxesTake)
{
    // Repeats come 500 ms after the press, then 33 ms apart: 0, 500, 533, 566, 599, and a release
    // at 610 comes before the one due at 632. Taken only every 100 ms, the repeat due at 533 comes
    // at 600 and the next is counted from there, to 633, so it comes at 700; catching up instead
    // would give several at 600. When A is pressed at 200 over a held Right, only A repeats, at
    // 700, and Right does not resume once A is released at 710.
    const TCase Cases[] = {
        {"D-pad Right tapped", {{0, "read", 0, "right"}, {100, "read"}}, 300, {"0 Right"}},
        {"D-pad Left tapped", {{0, "read", 0, "left"}, {100, "read"}}, 300, {"0 Left"}},
        {"stick past half", {{0, "read", 0, "stick-left"}, {100, "read"}, {200, "read", 0, "stick-right"}}, 300,
         {"0 Left", "200 Right"}},
        {"stick short of half", {{0, "read", 0, "stick-nudge"}}, 300, {}},
        {"A is fire", {{0, "read", 0, "a"}, {100, "read"}}, 300, {"0 Up"}},
        {"Start asks to exit, held it does not repeat", {{0, "read", 0, "start"}}, 1000, {"0 Escape"}},
        {"B, Up, Down do nothing in the game", {{0, "read", 0, "b up down stick-down"}}, 1000, {}},
        {"D-pad and stick together are one Right", {{0, "read", 0, "right"}, {50, "read", 0, "right stick-right"}},
         300, {"0 Right"}},
        {"held Right repeats after 500 ms, then every 33",
         {{0, "read", 0, "right"}, {610, "read"}},
         1000,
         {"0 Right", "500 Right+", "533 Right+", "566 Right+", "599 Right+"}},
        {"held A fires again and again", {{0, "read", 0, "a"}, {540, "read"}}, 1000, {"0 Up", "500 Up+", "533 Up+"}},
        {"only the button pressed last repeats",
         {{0, "read", 0, "right"}, {200, "read", 0, "right a"}, {710, "read", 0, "right"}},
         1500,
         {"0 Right", "200 Up", "700 Up+"}},
        {"a late repeat comes once, the next from then",
         {{0, "read", 0, "right"}, {750, "read"}},
         1000,
         {"0 Right", "500 Right+", "600 Right+", "700 Right+"},
         100},
        {"a tap between two readings still presses",
         {{10, "read", 0, "a"}, {12, "read"}},
         100,
         {"16 Up"},
         16},
        {"in a box: the directions, A is Return, B is Escape, Start nothing",
         {{0, "box"},
          {10, "read", 0, "right"},
          {20, "read", 0, "left"},
          {30, "read", 0, "up"},
          {40, "read", 0, "down"},
          {45, "read"},
          {50, "read", 0, "stick-down"},
          {60, "read", 0, "a"},
          {70, "read", 0, "b"},
          {80, "read", 0, "start"},
          {90, "read"}},
         200,
         {"10 Right", "20 Left", "30 Up", "40 Down", "50 Down", "60 Return", "70 Escape"}},
        {"a direction held in a box repeats",
         {{0, "box"}, {10, "read", 0, "right"}, {550, "read"}},
         1000,
         {"10 Right", "510 Right+", "543 Right+"}},
        {"held as a box comes up: no answer until released",
         {{0, "read", 0, "start a"}, {100, "box"}, {700, "read", 0, "a"}, {800, "read"}, {900, "read", 0, "a"}},
         1000,
         {"0 Up", "0 Escape", "900 Return"}},
        {"held as the box goes: nothing in the game until released",
         {{0, "box"}, {10, "read", 0, "a"}, {20, "no box"}, {1000, "read"}, {1100, "read", 0, "a"}},
         1200,
         {"10 Return", "1100 Up"}},
        {"two pads both play, each its own repeat",
         {{0, "read", 1, "right"}, {100, "read", 2, "a"}, {540, "read", 1}, {540, "read", 2}},
         1000,
         {"0 Right", "100 Up", "500 Right+", "533 Right+"}},
        {"a pad pulled out while held presses nothing more, the other plays on",
         {{0, "read", 1, "right"}, {0, "read", 2, "left"}, {300, "gone", 1}, {560, "read", 2}},
         1000,
         {"0 Right", "0 Left", "500 Left+", "533 Left+"}},
        {"a pad plugged in while a box is up changes nothing",
         {{0, "read", 1, "start"}, {10, "box"}, {20, "read", 2}, {30, "read", 2, "b"}},
         100,
         {"0 Escape", "30 Escape"}},
    };
    for (const TCase& Case : Cases) {
        // Names the case in a failure, as the compared lists alone do not tell which one it was.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Play(Case), Case.Keys);
    }
}

TEST(GamepadKeysTest, SaysWhenTheNextRepeatIsDue)
{
    TGamepadKeys Pads;
    // With nothing held and nothing waiting there is no moment to wait for, which is told as -1
    // and not as 0, the answer for a press ready now.
    EXPECT_EQ(Pads.MsToNext(0), -1);
    Pads.Read(0, Holding("right"), 0);
    EXPECT_EQ(Pads.MsToNext(0), 0);  // the press itself waits
    // Only the taking matters here, not the key: once the press is out, the wait runs to the first
    // repeat, 500 ms after it.
    Pads.Take(0);
    EXPECT_EQ(Pads.MsToNext(0), 500);
    EXPECT_EQ(Pads.MsToNext(480), 20);
    Pads.Take(500);
    // The repeat taken at 500 sets the next for 533, 23 ms from 510.
    EXPECT_EQ(Pads.MsToNext(510), 23);
    // Releasing the button drops the repeat that was due at 533.
    Pads.Read(0, Holding(""), 520);
    EXPECT_EQ(Pads.MsToNext(520), -1);
}

}  // namespace
