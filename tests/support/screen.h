// What BLOAD puts on the screen, rebuilt from the files a conversion wrote.
//
// BLOAD checks the 7-byte header (0xFD, segment 0xA000, offset 0) and copies
// `length` bytes, or fewer when the file is shorter, to display memory.
// SCREEN 12: four planes of 38400 bytes, plane k holding bit k of each
// pixel's colour number, bit 7 of a byte its leftmost pixel.
// SCREEN 13: 64000 bytes, one byte a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace graflip::test {

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colour;  // colour number of each pixel, row by row

    uint8_t at(int x, int y) const { return colour[static_cast<size_t>(y) * width + x]; }
};

// Memory of `memory_size` bytes, zero where the file loads nothing. An empty
// vector when the header is not a BSAVE header for display memory.
std::vector<uint8_t> bload(const std::string& path, size_t memory_size);

Screen screen_12(const std::array<std::string, 4>& plane_files);
Screen screen_13(const std::string& file);

}  // namespace graflip::test
