#include "preview/screen.h"

#include <bit>
#include <cstring>

namespace graflip::preview {

namespace {

// For each byte value, its eight bits spread over the eight bytes of a
// word, leftmost pixel (bit 7) in the byte that lies first in memory, each
// byte 0 or 1. Four planes then combine with a shift and an or per plane.
constexpr std::array<uint64_t, 256> make_spread()
{
    std::array<uint64_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        uint64_t word = 0;
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            const uint64_t bit = (v >> (7 - pixel)) & 1;
            const unsigned byte = std::endian::native == std::endian::little ? pixel : 7 - pixel;
            word |= bit << (8 * byte);
        }
        table[v] = word;
    }
    return table;
}

constexpr std::array<uint64_t, 256> spread = make_spread();

}  // namespace

Screen render_screen_12(const std::array<std::vector<uint8_t>, 4>& planes)
{
    const size_t plane_size = screen_12.memory_bytes();
    Screen s{screen_12.width, screen_12.rows, std::vector<uint8_t>(plane_size * 8)};
    uint8_t* out = s.colour.data();
    for (size_t i = 0; i < plane_size; ++i, out += 8) {
        const uint64_t eight = spread[planes[0][i]] | spread[planes[1][i]] << 1 |
                               spread[planes[2][i]] << 2 | spread[planes[3][i]] << 3;
        std::memcpy(out, &eight, sizeof eight);
    }
    return s;
}

Screen render_screen_13(std::vector<uint8_t> memory)
{
    return {screen_13.width, screen_13.rows, std::move(memory)};
}

}  // namespace graflip::preview
