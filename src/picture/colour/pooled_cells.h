// The colours of several pictures that share one palette, as the 6-bit
// cube's cells of one picture (cube_cells.h), each picture weighing the
// same: every picture's opaque pixels count as much in all as those of
// the one with most, so that a small sprite's few colours are not lost
// among a background's many. A pixel of the largest picture counts 1, one
// of a picture of a quarter its pixels counts 4; a cell's mean is the
// mean of its pixels at those weights.
#pragma once

#include <span>

#include "picture/colour/cube_cells.h"
#include "picture/picture.h"

namespace graflip::picture {

// The cells of all the pictures' opaque pixels, each picture's histogram
// made to the same total.
CubeCells pooled_cells(std::span<const Picture> pictures);

}  // namespace graflip::picture
