// Reading a PCX picture of any layout into 8-bit RGBA.
//
//   bits x planes        colours
//   1 x 1..4, 2 x 1..2,  2 to 16 indexed, from the header (pcx_colours.h);
//   4 x 1                planes give the index's bits, plane 0 the lowest
//   8 x 1                256 indexed, from the 768 bytes at the file's end
//                        (after a 12 or not, as graflip reads them); grey
//                        when the file ends too soon to hold them
//   8 x 3, 8 x 4         red, green, blue (and alpha) planes
//
// The window's extent is taken modulo 65536, as pcxtoppm takes it; its
// position is not looked at. Each scan line holds bytes_per_line bytes a
// plane, and pixels past the width (padding) are dropped. The data are
// run-length packets (encoding 1), whose runs may cross the end of a line,
// or plain bytes (encoding 0). They are read a scan line at a time, each
// straight into the picture's RGBA, so that reading holds one copy of the
// picture and a line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/picture.h"

namespace graflip::picture {

// False, with `fault` saying why, for a file that is no PCX, of a layout
// above, or damaged.
bool read_pcx(std::span<const uint8_t> bytes, Picture& picture, std::string& fault);

// The picture's size from its header, with the same refusals as read_pcx
// but those of its data, which it does not decode.
bool pcx_size(std::span<const uint8_t> bytes, int& width, int& height, std::string& fault);

}  // namespace graflip::picture
