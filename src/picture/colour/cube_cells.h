// A picture's colours as the 6-bit cube sees them: each opaque pixel falls
// into the cell of its 6-bit colour (its components shifted right by two,
// as graflip keeps them), and each cell that any pixel fell into is kept
// with its count and the mean of the 8-bit colours in it. Pooled from
// several pictures (pooled_cells.h), a count is a weight, and may have
// fractions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/lab.h"
#include "picture/picture.h"

namespace graflip::picture {

inline constexpr size_t cube_cells = 64 * 64 * 64;

inline constexpr uint32_t cell_of_dac(const Dac& dac)
{
    return static_cast<uint32_t>(dac[0] & 63) << 12 | static_cast<uint32_t>(dac[1] & 63) << 6 |
           static_cast<uint32_t>(dac[2] & 63);
}
inline constexpr uint32_t cell_of_rgb(const uint8_t* rgb)
{
    return cell_of_dac(dac_of_rgb(rgb));
}
inline constexpr Dac dac_of_cell(uint32_t cell)
{
    return {static_cast<uint8_t>(cell >> 12 & 63), static_cast<uint8_t>(cell >> 6 & 63),
            static_cast<uint8_t>(cell & 63)};
}

inline constexpr int32_t no_cell = -1;

struct CubeCells {
    std::vector<uint32_t> cell;                // each distinct 6-bit colour, in order of first appearance
    std::vector<double> count;                 // its pixels
    std::vector<std::array<float, 3>> mean;    // their mean 8-bit red, green, blue
    std::vector<int32_t> index_of;             // for each of the cube's cells: its place above, or no_cell
    bool any_transparent = false;

    size_t size() const { return cell.size(); }
    int32_t index(const uint8_t* rgb) const { return index_of[cell_of_rgb(rgb)]; }
};

// The cells of the picture's opaque pixels.
CubeCells gather_cells(const Picture& picture);

// Each cell's mean colour in the comparison space.
std::vector<Lab> lab_of_means(const CubeCells& cells);

}  // namespace graflip::picture
