// The perceptual space colours are compared in: CIELAB (D65 white) with a
// and b, the colourful axes, at half weight, and the Euclidean distance.
//
// Plain CIELAB (delta E 1976) overstates differences of chroma and hue
// against lightness; delta E 1994 divides them by 1 + 0.045 C and
// 1 + 0.015 C, about 0.4 and 0.7 at the chroma of common photos. Halving a
// and b is a fixed stand-in for that which keeps the space Euclidean, so
// that Wu's moments and k-means' means hold in it. (On the quality
// benchmark's pictures it lowers the RGB and delta E 1994 errors and costs
// little in delta E 1976.)
//
// Every colour is turned into this space once, as a distinct 6-bit colour
// or a cell's mean, never per pixel comparison, so the cube roots stay cheap.
#pragma once

#include <cstdint>

#include "format/palette_file.h"

namespace graflip::picture {

inline constexpr float chroma_weight = 0.5f;

struct Lab {
    float l = 0, a = 0, b = 0;
};

inline float distance2(const Lab& p, const Lab& q)
{
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// An sRGB colour of components 0..255 (fractions allowed, as a mean is).
Lab lab_of_rgb(float r, float g, float b);

// A 6-bit colour as the VGA shows it: each level expanded to 8 bits.
Lab lab_of_dac(const Dac& dac);

}  // namespace graflip::picture
