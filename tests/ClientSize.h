// The game's client area, as the player sees it, for the tests and the
// benchmarks that need its size; the main window's test holds the form to it.
#pragma once

constexpr int GameClientWidth = 856;
constexpr int GameClientHeight = 574;
