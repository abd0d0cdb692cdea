// The pictures and the icon, built into the executable: the game opens no file.
#pragma once

#include <cstddef>

struct TEmbeddedFile {
    const unsigned char* Data;
    std::size_t Size;
};

extern const TEmbeddedFile AlienBmp;      // alien ship, 130 x 27
extern const TEmbeddedFile PlayerBmp;     // player's ship, 51 x 94
extern const TEmbeddedFile ShotBmp;       // shot, 9 x 15
extern const TEmbeddedFile ErrorIconBmp;  // a message box's error icon, 32 x 32
extern const TEmbeddedFile IconIco;       // program icon, 32 x 32, 16 colours
