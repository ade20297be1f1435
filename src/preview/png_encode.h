// An indexed PNG in memory, made with libpng.
//
//   IHDR  width x height, bit depth 8, colour type 3 (palette), no interlace
//   PLTE  one 8-bit red, green, blue triple per colour number
//   tEXt  "Software", "graflip-preview": what made the file (see own_png.h)
//   IDAT  one byte a pixel, its colour number; filter type 0 on every row,
//         deflated at zlib level 1
//   IEND
#pragma once

#include <cstdint>
#include <vector>

#include "preview/colours.h"
#include "preview/screen.h"

namespace graflip::preview {

// Every pixel's colour number must be below colours.size() (at most 256).
// Fails when libpng reports an error or memory runs out.
std::vector<uint8_t> encode_png(const Screen& screen, const std::vector<Rgb>& colours);

}  // namespace graflip::preview
