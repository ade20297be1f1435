// Each picture's opaque pixels counted, then its cells gathered on their
// own and added into one set at the picture's weight, one picture at a
// time.
#include "picture/colour/pooled_cells.h"

#include <algorithm>
#include <array>
#include <vector>

namespace graflip::picture {

namespace {

// How many of the picture's pixels are opaque.
double opaque_pixels(const Picture& picture)
{
    size_t n = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        if (!transparent(&picture.rgba[i])) ++n;
    return static_cast<double>(n);
}

}  // namespace

CubeCells pooled_cells(std::span<const Picture> pictures)
{
    std::vector<double> opaque;
    for (const Picture& p : pictures) opaque.push_back(opaque_pixels(p));
    const double most = opaque.empty() ? 0 : *std::max_element(opaque.begin(), opaque.end());
    CubeCells pooled;
    pooled.index_of.assign(cube_cells, no_cell);
    std::vector<std::array<double, 3>> sums;
    for (size_t n = 0; n < pictures.size(); ++n) {
        const CubeCells cells = gather_cells(pictures[n]);
        pooled.any_transparent = pooled.any_transparent || cells.any_transparent;
        const double weight = opaque[n] > 0 ? most / opaque[n] : 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            int32_t& index = pooled.index_of[cells.cell[i]];
            if (index == no_cell) {
                index = static_cast<int32_t>(pooled.cell.size());
                pooled.cell.push_back(cells.cell[i]);
                pooled.count.push_back(0);
                sums.push_back({0, 0, 0});
            }
            const double w = weight * cells.count[i];
            pooled.count[static_cast<size_t>(index)] += w;
            for (size_t c = 0; c < 3; ++c) sums[static_cast<size_t>(index)][c] += w * cells.mean[i][c];
        }
    }
    pooled.mean.resize(pooled.size());
    for (size_t i = 0; i < pooled.size(); ++i)
        for (size_t c = 0; c < 3; ++c) pooled.mean[i][c] = static_cast<float>(sums[i][c] / pooled.count[i]);
    return pooled;
}

}  // namespace graflip::picture
