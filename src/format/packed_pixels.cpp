/*
 * Spreads one packed plane row over its pixels' colour numbers; calling it once per plane, on
 * colours cleared beforehand, builds up the full numbers.
 */
#include "format/packed_pixels.h"

namespace graflip {

void unpack_plane_row(std::span<const uint8_t> row, unsigned bits, unsigned plane, std::span<uint8_t> colours)
{
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    const unsigned shift = plane * bits;
    for (size_t x = 0; x < colours.size(); ++x) {
        const unsigned byte = row[x / per_byte];
        const auto slot = static_cast<unsigned>(x % per_byte);
        // With 2 bits a pixel, pixel 1 is shifted down by 4.
        colours[x] = static_cast<uint8_t>(colours[x] | ((byte >> (8 - bits * (slot + 1))) & mask) << shift);
    }
}

}  // namespace graflip
