/*
 * Turns the picture's colours into the palette file's bytes and finishes the staged file.
 */
#include "conversion/palette_writer.h"

#include "format/palette_file.h"

namespace graflip {

void write_palette_file(StagedFile& file, std::span<const uint8_t> colours)
{
    file.copy(palette_file_bytes(colours));
    file.finish();
}

}  // namespace graflip
