// The palette file, read by HUEUP to set the display adapter's colours.
//
//   offset  size         content
//   0       1            N, the last entry's number: 15 or 255
//   1       3 x (N + 1)  entries 0..N: red, green, blue, each 0..63
//
// 49 bytes for 16 colours, 769 for 256. Each component is the picture's
// 8-bit one shifted right by two. 16 colours take the header's colour map;
// 256 colours the last 768 bytes of the PCX file (the 12 before them is not
// looked at).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "run/in_file.h"
#include "run/pcx_header.h"

namespace graflip {

inline constexpr int colour_table_size = 768;

// Writes the palette file; the input's forward position is left unchanged.
void pack_pal(Console& con, const std::array<uint8_t, 48>& colormap, const std::string& name,
              PictureKind kind, InFile& pcx);

}  // namespace graflip
