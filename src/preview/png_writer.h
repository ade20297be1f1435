// An indexed PNG in memory, laid out here over zlib's deflate.
//
//   signature  89 50 4E 47 0D 0A 1A 0A
//   then chunks: a 4-byte length, the type, the data, the CRC-32 of type
//   and data (all numbers big-endian):
//   IHDR  width x height, bit depth 8, colour type 3 (palette), no interlace
//   PLTE  one 8-bit red, green, blue triple per colour number
//   tEXt  "Software", "graflip-preview": what made the file (see own_png.h)
//   IDAT  one zlib stream of the rows, each a filter byte 0 (the row as it
//         is) and one byte a pixel, its colour number; deflated at level 1
//   IEND
#pragma once

#include <cstdint>
#include <vector>

#include "preview/colours.h"
#include "preview/screen.h"

namespace graflip::preview {

// Every pixel's colour number must be below colours.size() (at most 256).
// Fails when zlib reports an error or memory runs out.
std::vector<uint8_t> encode_png(const Screen& screen, const std::vector<Rgb>& colours);

// Its parts, which the animated PNG shares (apng_writer.h): the signature,
// IHDR, PLTE and tEXt; and the zlib stream of a screen's rows, as IDAT
// holds it.
std::vector<uint8_t> png_head(int width, int height, const std::vector<Rgb>& colours);
std::vector<uint8_t> deflated_rows(const Screen& screen);

}  // namespace graflip::preview
