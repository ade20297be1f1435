// Rows of packed pixels into colour numbers: each pixel size, the leftmost
// pixel in the top bits, a plane's bits at its place, and a row that ends
// inside a byte.
#include <gtest/gtest.h>

#include <vector>

#include "format/packed_pixels.h"

namespace graflip {
namespace {

TEST(PackedPixels, OnePlaneRowIntoColourNumbers)
{
    const struct {
        const char* what;
        std::vector<uint8_t> row;
        unsigned bits, plane;
        std::vector<uint8_t> before, after;
    } cases[] = {
        {"1 bit, leftmost the top bit", {0xB1, 0x80}, 1, 0, std::vector<uint8_t>(9, 0), {1, 0, 1, 1, 0, 0, 0, 1, 1}},
        {"2 bits", {0xE4}, 2, 0, {0, 0, 0, 0}, {3, 2, 1, 0}},
        {"4 bits", {0xA5, 0x3F}, 4, 0, {0, 0, 0}, {10, 5, 3}},
        {"8 bits", {0x00, 0xC7, 0xFF}, 8, 0, {0, 0, 0}, {0x00, 0xC7, 0xFF}},
        {"plane 3 of 1 bit, or-ed in", {0xA0}, 1, 3, {1, 2, 4, 7}, {9, 2, 12, 7}},
        {"plane 1 of 2 bits", {0x6C}, 2, 1, {3, 0, 1, 2}, {7, 8, 13, 2}},
        {"padding past the last pixel left out", {0xFF}, 2, 0, {0, 0, 0}, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> colours = c.before;
        unpack_plane_row(c.row, c.bits, c.plane, colours);
        EXPECT_EQ(colours, c.after);
    }
}

}  // namespace
}  // namespace graflip
