// The palette file (see format/palette_file.h), a file of the set made
// before the image files (open_palette when it cannot be created), written
// with the picture's 8-bit colours once the picture is read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "io/file_set.h"

namespace graflip {

void write_palette_file(StagedFile& file, std::span<const uint8_t> colours);

}  // namespace graflip
