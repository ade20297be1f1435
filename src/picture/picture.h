// A picture as graflip-import and graflip-sprites read it, before it is
// fitted to a screen or cut into sprites: 8-bit red, green, blue and alpha
// for each pixel, row by row, top first.
#pragma once

#include <cstdint>
#include <vector>

namespace graflip::picture {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel

    const uint8_t* pixel(int x, int y) const { return rgba.data() + 4 * (static_cast<size_t>(y) * width + x); }
};

// Alpha below one half: the pixel is transparent and takes palette entry 0.
inline bool transparent(const uint8_t* rgba) { return rgba[3] < 128; }

}  // namespace graflip::picture
