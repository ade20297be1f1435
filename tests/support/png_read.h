// PNG files as libpng reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace graflip::test {

// Any PNG as 8-bit RGB (libpng's simplified reader): the reference
// pictures beside the fixtures.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row; empty on failure
};

RgbImage read_png_rgb(const std::string& path);

// A PNG as it is stored, read with libpng's own reader and no transforms:
// for an indexed picture, its palette and each pixel's colour number.
struct StoredPng {
    std::string fault;  // what libpng refused or warned of; empty for a sound file
    int width = 0;
    int height = 0;
    int bit_depth = 0;
    int colour_type = -1;  // 3: indexed
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> pixels;  // one byte a pixel, row by row (bit depth 8)
    std::vector<std::pair<std::string, std::string>> texts;  // tEXt keyword, text

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

StoredPng read_stored_png(const std::vector<uint8_t>& bytes);
StoredPng read_stored_png_file(const std::string& path);

}  // namespace graflip::test
