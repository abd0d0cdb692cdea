// Basic types of our small window-system layer: exceptions, key codes,
// message box flags and answers, close actions.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// The base class of every error a handler may raise; the application's
// message loop catches it and shows it in the standard error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string Msg) : Message(std::move(Msg)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

using WORD = std::uint16_t;
using TShiftState = unsigned;  // modifier keys; the game never looks at them

// Virtual-key codes the game and its message boxes react to, and the
// modifiers the backends name; a letter's code is its capital ('Y', 'N').
constexpr WORD VK_TAB = 9;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_SHIFT = 16;
constexpr WORD VK_CONTROL = 17;
constexpr WORD VK_MENU = 18;  // Alt
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_SPACE = 32;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;

// Message box buttons, icon and answers.
constexpr int MB_OK = 0x00;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSED = 0;  // the box was closed without a button

enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

struct TColor {
    std::uint8_t R, G, B;
};
constexpr TColor clBtnFace{240, 240, 240};
