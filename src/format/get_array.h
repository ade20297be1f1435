// The arrays that QBasic's GET fills and PUT draws from, as bytes, in
// each screen's own layout (format/screen_mode.h: its bits a pixel and
// planes):
//
//   word 0   the width in bits of a row of one plane: bits a pixel x width,
//            so 2 x width in SCREEN 1, the width itself in SCREEN 2 and 11
//            and in the 16-colour screens (7, 8, 9, 12, four planes),
//            8 x width in SCREEN 13
//   word 1   the height
//   then the rows, top to bottom, and in each row plane 0's bits, then
//   plane 1's, 2's and 3's where there are four; each plane's row packed as
//   the screen packs its memory (SCREEN 1: four pixels a byte, SCREEN 2 and
//   11: eight, SCREEN 13: one, its colour), the leftmost pixel in the top
//   bits, padded to a whole byte; plane p holds bit p of each pixel's
//   colour
//
// Words are 16 bits, little-endian; an array is padded with a zero byte to
// an even size, so that the next one starts at an INTEGER element. GET
// leaves a row's padding bits clear.
//
// A mask has the same layout: every bit set where the background shows
// through, clear where the sprite is drawn, so that PUT with AND keeps the
// background there and clears the sprite's place, and the sprite (0 where
// it is transparent) then PUT with OR fills it in. A mask's padding bits
// are set too: should a PUT touch them, the background stays.
//
// graflip-sprites makes its sprites and masks here, graflip --put the
// bands of a picture (format/put_bands.h), and graflip-preview reads both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "format/screen_mode.h"

namespace graflip {

// The most bytes an array may take: an INTEGER array's 32767 elements,
// the most that one BSAVE file's 16-bit length loads in whole INTEGERs.
inline constexpr size_t largest_array_bytes = 65534;
inline constexpr size_t array_header_bytes = 4;

// One plane's row of width pixels, in bytes.
size_t get_plane_row_bytes(const ScreenMode& mode, int width);
// A row of width pixels in every plane.
size_t get_row_bytes(const ScreenMode& mode, int width);
// The bits of a plane row's last byte that hold pixels; the others are
// padding (0xFF where the width fills the byte).
uint8_t get_row_end_bits(const ScreenMode& mode, int width);

// The bytes of one array of width x height pixels, padding included.
size_t array_bytes(const ScreenMode& mode, int width, int height);

// The array's first two words, as bytes: the width word and the height.
std::array<uint8_t, array_header_bytes> array_header(const ScreenMode& mode, int width, int height);

// The width in pixels that an array's first word gives in the mode, or -1
// where the word is none of its widths (a multiple of its bits a pixel,
// at least 1).
int array_width(const ScreenMode& mode, uint16_t width_word);

// Appends the GET row of these colour numbers, one a pixel; `padding_set`
// sets the padding bits, as a mask has them.
void append_get_row(const ScreenMode& mode, std::span<const uint8_t> colours, bool padding_set,
                    std::vector<uint8_t>& out);

// The colour numbers of the colours.size() pixels of a GET row (of
// get_row_bytes() bytes at least).
void read_get_row(const ScreenMode& mode, std::span<const uint8_t> row, std::span<uint8_t> colours);

// entries: a palette entry for each pixel, row by row.
std::vector<uint8_t> sprite_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> entries);

// see_through: for each pixel, row by row, not 0 where the background shows.
std::vector<uint8_t> mask_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> see_through);

// The other screens whose arrays are laid out as the mode's (those of its
// bits a pixel and planes: 7, 8, 9 and 12; 2 and 11), in the order of their
// numbers; PUT draws them there alike.
std::vector<const ScreenMode*> alike_screens(const ScreenMode& mode);

}  // namespace graflip
