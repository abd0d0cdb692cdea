// Plays the main window from libFuzzer's bytes and stops at the first rule
// the game breaks.
//
// The input: four bytes, the system tick count at start-up (little-endian),
// then events, each an opcode byte and its operands:
//   op % 8 = 0  the clock moves on by (next byte % 101) ms
//            1  Timer1 fires
//            2  the idle event
//            3  one system tick: the clock to the next 1/64 s, the timer, then idle
//            4  a key the game knows: next byte % 5 picks Left, Right, Up, Ctrl, Escape
//            5  any key: the code in the next two bytes (little-endian)
//            6  a request to close the window
//            7  a wait: (next byte + 1) x 32 system ticks, while the input's
//               waits add up to two games' worth; then a single tick
// While a box is up, the bytes say what happens until it is answered:
//   b % 4 = 0  one system tick (the timer only: the box's own loop runs)
//            1  a request to close the window
//            2  the clock moves on by (next byte % 101) ms
//            3  the answer: next byte picks among the box's buttons and closing it
// Once the input runs out, a box that comes up is closed without an answer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/game/GameInvariants.h"

namespace {

using namespace Invariants;

class TBytes {
public:
    TBytes(const std::uint8_t* AData, std::size_t ASize) : Data(AData), Size(ASize) {}
    bool Empty() const { return At >= Size; }
    int Byte() { return At < Size ? Data[At++] : 0; }
    int Word() { return Byte() | Byte() << 8; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
};

int Answer(TBytes& In, TPlayedGame& Game, const TShownBox& Box)
{
    while (!In.Empty() && !Game.IsOver()) {
        switch (In.Byte() % 4) {
        case 0:
            Game.InBox({TEventKind::SystemTick});
            break;
        case 1:
            Game.InBox({TEventKind::Close});
            break;
        case 2:
            Game.InBox({TEventKind::Advance, In.Byte() % 101});
            break;
        case 3:
            if (Box.Flags == MB_YESNO) {
                const int Buttons[] = {IDYES, IDNO, IDCLOSED};
                return Buttons[In.Byte() % 3];
            }
            return In.Byte() % 2 == 0 ? IDOK : IDCLOSED;
        }
    }
    return IDCLOSED;
}

void Play(TBytes& In, TPlayedGame& Game)
{
    static const int GameKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_CONTROL, VK_ESCAPE};
    // An untouched alien reaches the player in about 8,100 ticks. Long waits
    // past that would only slow the search down.
    int WaitLeft = 2 * 8192;
    while (!In.Empty() && !Game.IsOver()) {
        switch (In.Byte() % 8) {
        case 0:
            Game.Apply({TEventKind::Advance, In.Byte() % 101});
            break;
        case 1:
            Game.Apply({TEventKind::Timer});
            break;
        case 2:
            Game.Apply({TEventKind::Idle});
            break;
        case 3:
            Game.Apply({TEventKind::SystemTick});
            break;
        case 4:
            Game.Apply({TEventKind::Key, GameKeys[In.Byte() % 5]});
            break;
        case 5:
            Game.Apply({TEventKind::Key, In.Word()});
            break;
        case 6:
            Game.Apply({TEventKind::Close});
            break;
        case 7: {
            const int Ticks = std::max(1, std::min((In.Byte() + 1) * 32, WaitLeft));
            WaitLeft -= Ticks;
            for (int I = 0; I < Ticks && Game.Apply({TEventKind::SystemTick}); ++I) {
            }
            break;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TBytes In(Data, Size);
    const auto StartTick = static_cast<std::uint32_t>(In.Word()) | static_cast<std::uint32_t>(In.Word()) << 16;
    TPlayedGame Game(StartTick, [&](TPlayedGame& G, const TShownBox& Box) { return Answer(In, G, Box); });
    Play(In, Game);
    if (!Game.Fault().empty()) {
        std::fprintf(stderr, "rule broken: %s\n", Game.Fault().c_str());
        std::abort();
    }
    return 0;
}
