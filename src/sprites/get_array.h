// The arrays that QBasic's GET fills and PUT draws from, as bytes.
//
//   word 0   the width in bits of a row of one plane: the width itself in
//            the 16-colour modes (SCREEN 7, 8, 9, 12), 8 x width in SCREEN 13
//   word 1   the height
//   then the rows, top to bottom:
//     SCREEN 13   one byte a pixel, its colour
//     16 colours  plane 0's bits, then plane 1's, 2's and 3's, each plane's
//                 row padded to a whole byte, the leftmost pixel in bit 7;
//                 plane p holds bit p of each pixel's colour
//
// Words are 16 bits, little-endian; an array is padded with a zero byte to
// an even size, so that the next one starts at an INTEGER element.
//
// A mask has the same layout: every bit set where the background shows
// through, clear where the sprite is drawn, so that PUT with AND keeps the
// background there and clears the sprite's place, and the sprite (0 where
// it is transparent) then PUT with OR fills it in. A mask's padding bits
// are set too: should a PUT touch them, the background stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "format/screen_mode.h"

namespace graflip::sprites {

// The bytes of one array of width x height pixels, padding included.
size_t array_bytes(const ScreenMode& mode, int width, int height);

// entries: a palette entry for each pixel, row by row.
std::vector<uint8_t> sprite_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> entries);

// see_through: for each pixel, row by row, not 0 where the background shows.
std::vector<uint8_t> mask_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> see_through);

}  // namespace graflip::sprites
