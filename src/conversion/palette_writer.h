// Writes the palette file (see format/palette_file.h) for the picture's
// 8-bit colours; open_palette when it cannot be created.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace graflip {

void write_palette_file(const std::string& path, std::span<const uint8_t> colours);

}  // namespace graflip
