// The screen's pixels, as colour numbers, built from display memory (see
// format/screen_mode.h).
//
// SCREEN 12: four planes; plane k holds bit k of each pixel's colour
// number, and bit 7 of a byte is the leftmost of the eight pixels it covers.
// SCREEN 13: one byte a pixel, row by row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/screen_mode.h"

namespace graflip::preview {

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colour;  // colour number of each pixel, row by row
};

// Each plane must hold screen_12.memory_bytes().
Screen render_screen_12(const std::array<std::vector<uint8_t>, 4>& planes);

// memory must hold screen_13.memory_bytes(); it becomes the screen's pixels.
Screen render_screen_13(std::vector<uint8_t> memory);

}  // namespace graflip::preview
