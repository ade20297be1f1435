// The palette file that graflip writes and HUEUP loads, and the colours a
// PNG shows for it.
//
//   offset  size         content
//   0       1            N, the last entry's number: 15 or 255
//   1       3 x (N + 1)  entries 0..N: red, green, blue, each 0..63
//
// So 49 bytes for 16 colours, 769 for 256. The DAC keeps 6 bits of each
// component, as the preview does (v & 63); on the PNG a 6-bit v becomes
// the 8-bit (v << 2) | (v >> 4), 0 -> 0 and 63 -> 255.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/default_palette.h"

namespace graflip::preview {

inline constexpr size_t palette_file_size_16 = 1 + 3 * 16;    // 49
inline constexpr size_t palette_file_size_256 = 1 + 3 * 256;  // 769

using Rgb = std::array<uint8_t, 3>;  // 8-bit red, green, blue

// A palette file's entries, checked for its size (49 or 769 bytes) and its
// first byte (15 or 255 to match). Fails with a message naming the file.
std::vector<Dac> read_palette_file(const std::string& path);

// 6-bit DAC entries as 8-bit colours.
std::vector<Rgb> expand(const std::vector<Dac>& entries);
uint8_t expand(uint8_t six_bit);

}  // namespace graflip::preview
