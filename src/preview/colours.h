// The palette file that graflip writes and HUEUP loads (see
// format/palette_file.h), and the colours a PNG shows for it: on the PNG
// a 6-bit level v becomes the 8-bit (v << 2) | (v >> 4), 0 -> 0, 63 -> 255.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format/palette_file.h"

namespace graflip::preview {

using Rgb = std::array<uint8_t, 3>;  // 8-bit red, green, blue

// A palette file's entries, checked for its size (49 or 769 bytes) and its
// first byte (15 or 255 to match). Fails with a message naming the file.
std::vector<Dac> read_palette_file(const std::string& path);

// 6-bit DAC entries as 8-bit colours.
std::vector<Rgb> expand(const std::vector<Dac>& entries);

}  // namespace graflip::preview
