// Dithering a picture to a palette: Floyd-Steinberg error diffusion and a
// Bayer matrix. Both work in 8-bit sRGB components, and take each pixel's
// entry from the cube's nearest-entry table. Transparent pixels take entry
// 0, and pixels of a kept colour their own entry (kept_entries.h); neither
// takes nor passes on any error.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/nearest.h"
#include "picture/picture.h"

namespace graflip::picture {

// Serpentine Floyd-Steinberg: one entry a pixel, row by row.
std::vector<uint8_t> dither_floyd_steinberg(const Picture& picture, std::span<const Dac> palette, CubeMap& map);

// An 8 x 8 Bayer matrix, its swing the palette's typical distance between
// neighbouring colours.
std::vector<uint8_t> dither_ordered(const Picture& picture, std::span<const Dac> palette, CubeMap& map);

}  // namespace graflip::picture
