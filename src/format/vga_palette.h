// The colours a VGA shows before anything sets its palette, as the 6-bit
// DAC values (0..63 for each of red, green and blue) that the BIOS loads on
// a mode set.
//
// SCREEN 12: the 16 EGA colours.
// SCREEN 13: the BIOS's 256-entry table:
//   0..15     the 16 EGA colours
//   16..31    a grey ramp, black to white
//   32..247   nine runs of 24 hues (blue, magenta, red, yellow, green, cyan
//             and back towards blue), for three intensities (high, medium,
//             low), each at three saturations (high, medium, low)
//   248..255  black
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

extern const std::array<Dac, 16> vga_palette_16;
extern const std::array<Dac, 256> vga_palette_256;

// The mode's 16 or 256 of them.
std::vector<Dac> vga_colours(const ScreenMode& mode);

}  // namespace graflip
