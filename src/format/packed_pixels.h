// Pixels packed into bytes, as PCX picture data and display memory both
// hold them: 1, 2, 4 or 8 bits a pixel, a byte's leftmost pixel in its top
// bits. In a picture of planes, plane k holds bits k x bits .. of each
// pixel's colour number (plane 0 the lowest): one bit each of 4 planes for
// 16 colours, two bits each of 2 planes, or all of them in a single plane.
#pragma once

#include <cstdint>
#include <span>

namespace graflip {

// Unpacks one plane's row into the colour numbers of its pixels, one a
// pixel from the leftmost: each takes its `bits` bits of `row`, put at its
// plane's place and or-ed into what it holds. `row` holds at least
// colours.size() pixels.
void unpack_plane_row(std::span<const uint8_t> row, unsigned bits, unsigned plane, std::span<uint8_t> colours);

}  // namespace graflip
