// The game's window as the player sees it: the numbers the tests hold the
// game to, each written here once (the game's own are its form's, in
// shell/Unit1.h and platform/Form.h).
#pragma once

constexpr int GameClientWidth = 856;
constexpr int GameClientHeight = 574;
// The outer window: the client area in a 3 px frame under a 19 px title bar.
constexpr int GameFrame = 3;
constexpr int GameCaption = 19;
constexpr int GameOuterWidth = GameClientWidth + 2 * GameFrame;
constexpr int GameOuterHeight = GameClientHeight + 2 * GameFrame + GameCaption;
