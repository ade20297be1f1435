// The colours of a PCX picture of 2 to 16 colours (1, 2 or 4 bits a pixel
// in all), which it keeps in the header's 16 entries.
//
// They are read as red, green, blue, the way netpbm's ppmtopcx writes them
// and pcxtoppm reads them, but for the CGA settings that PC Paintbrush
// writes in a 4-colour picture's header instead:
//
//   byte 0   bits 7..4  the background, one of the PC's 16 colours; bits
//                       3..0 zero
//   byte 3   bit 7      C, colour burst   these three choose colours 1..3,
//            bit 6      P, palette        as Deark's pcx module reads them
//            bit 5      I, intensity      (readers disagree on them):
//                       bits 4..0 zero     C=0 I=0: cyan, red, light grey
//   bytes 1, 2, 4..47   zero               C=0 I=1: light cyan, light red, white
//                                          C=1 P=0 I=0: green, red, brown
//                                          C=1 P=0 I=1: light green, light red, yellow
//                                          C=1 P=1 I=0: cyan, magenta, light grey
//                                          C=1 P=1 I=1: light cyan, light magenta, white
//
// A header of all zeros holds no setting and none is read from it. Other
// old files set the colours in ways readers disagree on too (an all-zero
// header means the adapter's defaults). So when the entries the pixels use
// are not all different as the VGA shows them (in 6 bits), which would
// merge parts of the drawing, the defaults are taken instead: black and
// white for 2 colours, the CGA's black, light cyan, light magenta and white
// for 4, the EGA's first 8 or all 16 colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "format/palette_file.h"
#include "format/pcx_header.h"

namespace graflip {

// The 2^index_bits colours (index_bits 1 to 4); used[i] tells whether a
// pixel has index i.
std::vector<Rgb> header_colours(const PcxHeader& header, int index_bits, const std::vector<bool>& used);

// The four colours of PC Paintbrush's CGA settings, where the header of a
// 4-colour picture holds them (as above); none otherwise.
std::optional<std::vector<Rgb>> cga_settings(const PcxHeader& header);

}  // namespace graflip
