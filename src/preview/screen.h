// The screen's pixels, as colour numbers, built from display memory.
//
// SCREEN 12, 640 x 480: four planes of 38400 bytes, 80 bytes a row. Plane k
// holds bit k of each pixel's colour number; bit 7 of a byte is the leftmost
// of the eight pixels it covers.
// SCREEN 13, 320 x 200: 64000 bytes, one byte a pixel, row by row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graflip::preview {

inline constexpr int screen_12_width = 640;
inline constexpr int screen_12_height = 480;
inline constexpr size_t plane_size = screen_12_width / 8 * screen_12_height;  // 38400

inline constexpr int screen_13_width = 320;
inline constexpr int screen_13_height = 200;
inline constexpr size_t screen_13_size = screen_13_width * screen_13_height;  // 64000

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colour;  // colour number of each pixel, row by row
};

// Each plane must hold plane_size bytes.
Screen screen_12(const std::array<std::vector<uint8_t>, 4>& planes);

// memory must hold screen_13_size bytes; it becomes the screen's pixels.
Screen screen_13(std::vector<uint8_t> memory);

}  // namespace graflip::preview
