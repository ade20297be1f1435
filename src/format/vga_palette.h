// The colours a VGA shows before anything sets its palette, as the 6-bit
// DAC values (0..63 for each of red, green and blue) that the BIOS loads on
// a mode set.
//
// 2 colours (SCREEN 2, 11): black and white.
// 4 colours (SCREEN 1): black, light cyan, light magenta and white, the
//   CGA's second palette, bright, as the mode set leaves them.
// 16 colours (SCREEN 7, 8, 9, 12): the 16 EGA colours.
// 256 colours (SCREEN 13): the BIOS's 256-entry table:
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

// The colours an EGA shows, which a program sets with PALETTE and COLOR
// without HUEUP (a real EGA or CGA has no DAC to load):
//  - in SCREEN 7 and 8, the 16 of vga_palette_16, by their numbers 0..15;
//  - in SCREEN 9, 64: number n has red 42 x bit 2 + 21 x bit 5, green
//    42 x bit 1 + 21 x bit 4, blue 42 x bit 0 + 21 x bit 3;
//  - in SCREEN 1, COLOR's background (any of the 16) and one of its two
//    palettes for colours 1 to 3, in high intensity as the mode set leaves
//    it: 0 light green, light red, yellow; 1 light cyan, light magenta,
//    white (numbers 10, 12, 14 and 11, 13, 15 of the 16). PC-BASIC's COLOR
//    shows these on a CGA, EGA and VGA alike; a BIOS (int 10h AH=0Bh, as
//    DOSBox's) keeps them after BH=1 (the palette), but turns to low
//    intensity (2, 4, 6 and 3, 5, 7) where a background is set with BH=0
//    and a BL below 10h.
// Each answers the colour's number, or -1 when it is not one of them.
int ega_16_number(const Dac& colour);
int ega_64_number(const Dac& colour);
Dac ega_64_colour(int number);
inline constexpr std::array<std::array<int, 3>, 2> cga_palettes = {{{10, 12, 14}, {11, 13, 15}}};

// The colours a mode set leaves (ScreenMode::start_colours), as above.
std::vector<Dac> start_colours(StartColours start);

// The mode's 2, 4, 16 or 256 of them.
std::vector<Dac> vga_colours(const ScreenMode& mode);

// The colours a picture of that many shows where it names none: those of
// the screens of that many colours, else (8) the first of the 256.
std::vector<Dac> default_colours(size_t colours);

}  // namespace graflip
