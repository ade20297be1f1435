// Floyd-Steinberg and ordered dithering over the cube's nearest-entry table.
#include "picture/colour/dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "picture/colour/cube_cells.h"
#include "picture/colour/nearest_level.h"

namespace graflip::picture {

namespace {

// The cell of the 6-bit colour nearest an 8-bit colour with fractions.
uint32_t nearest_cell(const std::array<float, 3>& v)
{
    uint32_t cell = 0;
    // Red ends up highest, in the bit order of cell_of_dac: levels 1, 2 and 3 give 1 * 4096 + 2 *
    // 64 + 3 = 4227.
    for (int c = 0; c < 3; ++c) cell = cell << 6 | nearest_level(v[c]);
    return cell;
}

}  // namespace

std::vector<uint8_t> dither_floyd_steinberg(const Picture& picture, std::span<const Dac> palette, CubeMap& map)
{
    const int w = picture.width, h = picture.height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // The error owed to this row and to the next, one pixel of margin each side.
    std::vector<std::array<float, 3>> here(static_cast<size_t>(w) + 2), below(static_cast<size_t>(w) + 2);
    int last = -1;  // the entry of the pixel before, likely near this one's
    for (int y = 0; y < h; ++y) {
        // Even rows run left to right and odd rows back again. The sign of step turns the weights
        // round with the row, so that the error does not drift to one side.
        const bool rightwards = y % 2 == 0;
        const int step = rightwards ? 1 : -1;
        for (int n = 0; n < w; ++n) {
            const int x = rightwards ? n : w - 1 - n;
            const uint8_t* p = picture.pixel(x, y);
            if (transparent(p)) continue;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            // Looked up before any error is added, so a kept colour comes out the same wherever it
            // stands. The error owed to this pixel is dropped.
            if (const int pinned = map.pinned(cell_of_rgb(p)); pinned >= 0) {
                out[at] = static_cast<uint8_t>(last = pinned);
                continue;
            }
            // Shifted by one for the margin: k - 1 and k + 1 stay within 0 to w + 1 at both ends
            // of a row, and error put in the margin is lost.
            const size_t k = static_cast<size_t>(x) + 1;
            std::array<float, 3> v;
            // The clamp also bounds what is passed on: 250 with 20 owed becomes 255, and the error
            // is then measured from 255, not 270.
            for (int c = 0; c < 3; ++c) v[c] = std::clamp(p[c] + here[k][c], 0.0f, 255.0f);
            const int e = last = map.entry(nearest_cell(v), last);
            out[at] = static_cast<uint8_t>(e);
            for (int c = 0; c < 3; ++c) {
                // The four shares add up to the whole error: an error of 16 gives 7 to the next
                // pixel, and 3, 5 and 1 to the row below.
                const float err = v[c] - expand_level(palette[e][c]);
                here[k + step][c] += err * (7.0f / 16);
                below[k - step][c] += err * (3.0f / 16);
                below[k][c] += err * (5.0f / 16);
                below[k + step][c] += err * (1.0f / 16);
            }
        }
        // The row below becomes the current one. The old row must then be cleared, or its spent
        // error would be added again two rows down.
        std::swap(here, below);
        std::fill(below.begin(), below.end(), std::array<float, 3>{0, 0, 0});
    }
    return out;
}

std::vector<uint8_t> dither_ordered(const Picture& picture, std::span<const Dac> palette, CubeMap& map)
{
    static constexpr std::array<std::array<uint8_t, 8>, 8> bayer = {{
        {0, 32, 8, 40, 2, 34, 10, 42},
        {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},
        {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},
        {63, 31, 55, 23, 61, 29, 53, 21},
    }};
    // The swing: the mean distance from each colour to its nearest other one.
    double sum = 0;
    int counted = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        double nearest = std::numeric_limits<double>::max();
        for (size_t j = 0; j < palette.size(); ++j) {
            double d = 0;
            for (int c = 0; c < 3; ++c) {
                const double dc = static_cast<double>(expand_level(palette[i][c])) - expand_level(palette[j][c]);
                d += dc * dc;
            }
            // A distance of zero is the entry itself or a duplicate of it, and neither is a
            // neighbour. If all entries are one colour, nothing is counted and the swing is 0, so
            // no pixel is moved.
            if (d > 0) nearest = std::min(nearest, d);
        }
        if (nearest < std::numeric_limits<double>::max()) sum += std::sqrt(nearest), ++counted;
    }
    const float swing = counted > 0 ? static_cast<float>(sum / counted) : 0.0f;

    const int w = picture.width, h = picture.height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = picture.pixel(x, y);
            if (transparent(p)) continue;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (const int pinned = map.pinned(cell_of_rgb(p)); pinned >= 0) {
                out[at] = static_cast<uint8_t>(pinned);
                continue;
            }
            // The half steps centre the offsets on zero: with a swing of 64, matrix value 0 gives
            // -31.5 and 63 gives +31.5.
            const float offset = swing * ((bayer[y & 7][x & 7] + 0.5f) / 64.0f - 0.5f);
            const std::array<float, 3> v{p[0] + offset, p[1] + offset, p[2] + offset};
            out[at] = static_cast<uint8_t>(map.entry(nearest_cell(v)));
        }
    return out;
}

}  // namespace graflip::picture
