// Writing the PCX file graflip converts, for SCREEN 12 or SCREEN 13.
//
//   SCREEN 12   1 bit x 4 planes, the 16 colours in the header
//   SCREEN 13   8 bits x 1 plane, 12 and the 256 colours after the data
//
// Version 5, run-length encoded (runs of up to 63 that never cross the end
// of a plane's line; a single byte of 0xC0 or more is written as a run of
// one), the window at 0,0, palette info 1, and bytes_per_line even, as the
// format asks: a width that needs an odd count is padded with a byte of
// entry 0. graflip centres a picture by its whole lines, so the padding is
// part of the margin round it, which is entry 0 too.
//
// Each colour is the 6-bit level v the VGA takes, written as the 8-bit
// (v << 2) | (v >> 4): graflip keeps the top 6 bits, so its palette file
// holds v again, and other programs show the full range, 63 as 255.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip::import {

// pixels: width x height entry numbers, row by row; palette: the mode's
// 16 or 256 entries.
std::vector<uint8_t> pcx_file_bytes(const ScreenMode& mode, int width, int height,
                                    std::span<const uint8_t> pixels, std::span<const Dac> palette);

}  // namespace graflip::import
