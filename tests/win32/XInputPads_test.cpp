// The states XInput reports for a pad, turned into the keys the game and its
// boxes take.

#include <gtest/gtest.h>

#include "platform/kit/GamepadKeys.h"
#include "platform/win32/XInputPads.h"

#include <windows.h>
#include <xinput.h>

namespace {

// Each row goes the whole way from an XInput state through PadStateOf and TGamepadKeys to the key
// taken. The rows with key 0 matter as much as the others: they pin down the controls that must do
// nothing.
TEST(XInputPadsTest, APadsStatePressesTheGamesKeys)
{
    struct TCase {
        const char* Name;
        XINPUT_GAMEPAD Pad;
        bool InBox;
        WORD Key;  // 0: none
    };
    // The fields are buttons, left and right trigger, left stick X and Y, then right stick X and
    // Y.
    auto Buttons = [](WORD Bits) { return XINPUT_GAMEPAD{Bits, 0, 0, 0, 0, 0, 0}; };
    auto Stick = [](SHORT X, SHORT Y) { return XINPUT_GAMEPAD{0, 0, 0, X, Y, 0, 0}; };
    // Half of a stick's travel is about 16384, so 17000 presses a key and 15000 does not. -32768
    // has a row of its own because a SHORT has no +32768 to mirror it.
    const TCase Cases[] = {
        {"D-pad left", Buttons(XINPUT_GAMEPAD_DPAD_LEFT), false, VK_LEFT},
        {"D-pad right", Buttons(XINPUT_GAMEPAD_DPAD_RIGHT), false, VK_RIGHT},
        {"A fires", Buttons(XINPUT_GAMEPAD_A), false, VK_UP},
        {"Start asks to exit", Buttons(XINPUT_GAMEPAD_START), false, VK_ESCAPE},
        {"stick left past half", Stick(-17000, 0), false, VK_LEFT},
        {"stick right past half", Stick(17000, 0), false, VK_RIGHT},
        {"stick all the way left", Stick(-32768, 0), false, VK_LEFT},
        {"stick short of half", Stick(15000, 0), false, 0},
        {"D-pad up in the game", Buttons(XINPUT_GAMEPAD_DPAD_UP), false, 0},
        {"B in the game", Buttons(XINPUT_GAMEPAD_B), false, 0},
        {"X, Y, Back, shoulders, thumbs",
         Buttons(XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_LEFT_SHOULDER |
                 XINPUT_GAMEPAD_RIGHT_SHOULDER | XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB),
         false, 0},
        {"triggers", XINPUT_GAMEPAD{0, 255, 255, 0, 0, 0, 0}, false, 0},
        {"the right stick", XINPUT_GAMEPAD{0, 0, 0, 0, 0, 32767, 32767}, false, 0},
        {"A in a box", Buttons(XINPUT_GAMEPAD_A), true, VK_RETURN},
        {"B in a box", Buttons(XINPUT_GAMEPAD_B), true, VK_ESCAPE},
        {"Start in a box", Buttons(XINPUT_GAMEPAD_START), true, 0},
        {"D-pad down in a box", Buttons(XINPUT_GAMEPAD_DPAD_DOWN), true, VK_DOWN},
        {"stick up in a box (XInput's up is positive)", Stick(0, 17000), true, VK_UP},
        {"stick down in a box", Stick(0, -17000), true, VK_DOWN},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new object for each case, so that nothing held in one row carries over into the next.
        TGamepadKeys Keys;
        // Has to come before Read, as the same button means different keys: A is VK_UP in the game
        // and VK_RETURN in a box.
        Keys.BoxesChanged(Case.InBox);
        Keys.Read(0, PadStateOf(Case.Pad), 0);
        EXPECT_EQ(Keys.Take(0).Key, Case.Key);
        // One press gives one key: a second Take finds nothing left.
        EXPECT_EQ(Keys.Take(0).Key, 0);
    }
}

}  // namespace
