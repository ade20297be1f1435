// The colour step's 6-bit levels: an 8-bit component to the nearest of the
// 64 levels the VGA's colour table (the DAC) takes, on the scale where 0 is
// 0 and 63 is 255.
//
// This rounding is the colour step's own, and differs from the palette
// file's on purpose: the palette file keeps a component's top 6 bits
// (format/palette_file.h's dac_level, shifted right by two), as it has
// always been made, so that a picture converts to the same file as ever;
// the colour step chooses new colours, and takes for each the level
// nearest it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

namespace graflip::picture {

// The level nearest `component`, which may have fractions and lie outside
// 0..255 (a mean of colours, or a colour with a dithering error added); a
// value past either end takes that end's level.
template <std::floating_point Real>
constexpr uint8_t nearest_level(Real component)
{
    const int level = static_cast<int>(component * (Real{63} / Real{255}) + Real{0.5});
    return static_cast<uint8_t>(std::clamp(level, 0, 63));
}

}  // namespace graflip::picture
