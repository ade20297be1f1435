// Writes the palette file (see format/palette_file.h) for the picture's
// 8-bit colours, as a file of the set; open_palette when it cannot be
// created.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "io/file_set.h"

namespace graflip {

void write_palette_file(FileSet& set, const std::string& path, std::span<const uint8_t> colours);

}  // namespace graflip
