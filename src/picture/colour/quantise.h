// Choosing a palette for more colours than it holds: Wu's method over the
// 6-bit cube, then a few passes of k-means, in the comparison space.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/cube_cells.h"
#include "picture/colour/lab.h"

namespace graflip::picture {

struct Quantised {
    std::vector<Dac> palette;          // the fixed entries first, as given, then the chosen ones
    std::vector<int> entry_of_cell;    // the nearest entry for each of the cells
};

// Up to `choose` new 6-bit entries for the cells (`lab`: each cell's mean,
// see lab_of_means), after the `fixed` ones, which keep their colour but
// take the cells nearest them like any other entry.
Quantised quantise(const CubeCells& cells, std::span<const Lab> lab, std::span<const Dac> fixed, size_t choose);

}  // namespace graflip::picture
