// The page the game runs in, as the backend sees it: the window drawn in the
// page, the queue of what the player did, the boxes as dialogs, the canvas.
// The page's own script (page.js, with its markup page.html) does the work; these only call it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/BoxState.h"

namespace WebPage {

// What the player did, oldest first. A touch button says when it is
// pressed and let go (TouchDown, TouchUp); its repeats are the game's.
// A letter typed into a box that the game has no key for (Letter) is its
// character, for the buttons' access letters.
enum class TEventKind { None, Key, RepeatedKey, Close, Button, TouchDown, TouchUp, Letter };
struct TEvent {
    TEventKind Kind = TEventKind::None;
    int Value = 0;       // the virtual key (a touch button's too), the box's button from the left, or a letter
    bool Shift = false;  // with a key
};
TEvent NextEvent();
// How long ago the event NextEvent gave last came, in whole milliseconds.
int TakenEventAgoMs();
// The page packs each event in one number: its kind shifted up by
// EventKindShift, EventShiftFlag for Shift, the value below that.
constexpr int EventKindShift = 16;
constexpr int EventShiftFlag = 1 << 12;

// A frame: the device pixels that changed, 4 numbers a rectangle: Left,
// Top, Width, Height, in the canvas's pixels.
constexpr int PutValues = 4;

// Hands the page the numbers above, before anything else, with the game's
// other facts the page draws and reads by (the window's frame and caption,
// the box's measures and colours, the key codes, the pad's buttons): the
// page packs, reads and draws by them. False when the page reads its
// frames otherwise.
bool Start();
// False when the browser gives the page no 2D canvas.
bool CanDraw();
// One line in the page and on the console.
void Say(const std::string& Text);

// Shows the window with its caption, its client area's size and its icon
// (0xAARRGGBB, top row first).
void Open(const std::string& Caption, int ClientWidth, int ClientHeight, const std::uint32_t* IconPixels,
          int IconWidth, int IconHeight);
void SetCaption(const std::string& Caption);
int ScreenWidth();
int ScreenHeight();

// The scale the canvas shows the game at, in device pixels a game pixel:
// the screen's ratio times the page's fit.
double DeviceScale();
// The canvas made again, Width x Height device pixels, drawn from Device
// (4 bytes a pixel, red first) as Put says; Game is the game's own picture
// (the client area's size) that they show, which the page's tests read.
void MakeCanvas(const std::uint32_t* Device, int Width, int Height, const std::uint32_t* Game);
// Puts the device pixels of each rectangle (PutValues numbers each) on the canvas.
void Put(const std::vector<int>& Rectangles);

// The buttons' captions with their access marks, separated by '|'.
void ShowBox(const std::string& Text, const std::string& Caption, const std::string& Buttons, bool Error);
// The buttons' captions in the browser's language, from the catalogs built
// into the page; English's where it has none.
TBoxWords BoxWords();
void FocusButton(int Index);
void CloseBox();

// The window goes and the page says the game has ended; its button starts
// the game again.
void End();

// The pads in the Gamepad API's standard layout, once the page has seen one
// connected; none before.
struct TPad {
    int Index = 0;
    unsigned Buttons = 0;  // bit I: the standard layout's button I is pressed
    float StickX = 0, StickY = 0;  // the left stick, right and down positive
};
// The standard layout's buttons the game takes.
constexpr int PadSouth = 0, PadEast = 1, PadStart = 9, PadUp = 12, PadDown = 13, PadLeft = 14, PadRight = 15;
// False until a pad has been connected; then the pads there are, in Pads.
bool ReadPads(std::vector<TPad>& Pads);

// Sleeps without stopping the page.
void Sleep(int Ms);
// Milliseconds since the page opened, in fractions.
double Now();

}  // namespace WebPage
