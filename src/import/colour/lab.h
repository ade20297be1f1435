// The perceptual space colours are compared in: CIELAB (D65 white), with
// the plain Euclidean distance (delta E 1976). Every colour is turned into
// it once, as a distinct 6-bit colour or a cell's mean, never per pixel
// comparison, so the cost of the cube roots stays small.
#pragma once

#include <cstdint>

#include "format/palette_file.h"

namespace graflip::import {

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

}  // namespace graflip::import
