// The colours of a PCX picture of 2 to 16 colours (1, 2 or 4 bits a pixel
// in all), which it keeps in the header's 16 entries.
//
// They are read as red, green, blue, the way netpbm's ppmtopcx writes them
// and pcxtoppm reads them. Older files set them in other ways (a CGA file
// names a background and one of the CGA's palettes; an all-zero header
// means the adapter's defaults) that readers disagree on. So when the
// entries the pixels use are not all different as the VGA shows them (in
// 6 bits), which would merge parts of the drawing, the defaults are taken
// instead: black and white for 2 colours, the CGA's black, light cyan,
// light magenta and white for 4, the EGA's first 8 or all 16 colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "format/palette_file.h"
#include "format/pcx_header.h"

namespace graflip {

// The 2^index_bits colours (index_bits 1 to 4); used[i] tells whether a
// pixel has index i.
std::vector<Rgb> header_colours(const PcxHeader& header, int index_bits, const std::vector<bool>& used);

}  // namespace graflip
