// One pass over the pixels fills the cube's cells.
#include "picture/colour/cube_cells.h"

namespace graflip::picture {

CubeCells gather_cells(const Picture& picture)
{
    CubeCells cells;
    cells.index_of.assign(cube_cells, no_cell);
    std::vector<std::array<uint64_t, 3>> sums;
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = picture.rgba.data() + 4 * i;
        if (transparent(p)) {
            cells.any_transparent = true;
            continue;
        }
        const uint32_t cell = cell_of_rgb(p);
        // A reference into index_of, so setting it at a cell's first pixel also records the new
        // place. The cell, count and sums lists grow together there, which keeps one index good
        // for all three.
        int32_t& index = cells.index_of[cell];
        if (index == no_cell) {
            index = static_cast<int32_t>(cells.cell.size());
            cells.cell.push_back(cell);
            cells.count.push_back(0);
            sums.push_back({0, 0, 0});
        }
        ++cells.count[index];
        for (int c = 0; c < 3; ++c) sums[index][c] += p[c];
    }
    cells.mean.resize(cells.size());
    // A cell is listed only once a pixel has fallen into it, so no count is zero here. Reds 100
    // and 103 both have level 25, and one pixel of each gives a mean of 101.5.
    for (size_t i = 0; i < cells.size(); ++i)
        for (int c = 0; c < 3; ++c)
            cells.mean[i][c] = static_cast<float>(sums[i][c]) / static_cast<float>(cells.count[i]);
    return cells;
}

std::vector<Lab> lab_of_means(const CubeCells& cells)
{
    std::vector<Lab> lab(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        lab[i] = lab_of_rgb(cells.mean[i][0], cells.mean[i][1], cells.mean[i][2]);
    return lab;
}

}  // namespace graflip::picture
