// The program's icon: a small picture with transparency, loaded from an ICO
// file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TIcon {
public:
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top

    bool Empty() const { return Width == 0 || Height == 0; }
    // Raises Exception when the data is not an icon it can read.
    void LoadFromIco(const unsigned char* Data, std::size_t Size);
};
