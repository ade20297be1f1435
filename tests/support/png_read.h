// Reads a PNG, of any colour type, as 8-bit RGB (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graflip::test {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row; empty on failure
};

RgbImage read_png_rgb(const std::string& path);

}  // namespace graflip::test
