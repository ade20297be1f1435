#include "conversion/palette_writer.h"

#include "format/palette_file.h"

namespace graflip {

void write_palette_file(FileSet& set, const std::string& path, std::span<const uint8_t> colours)
{
    StagedFile& file = set.create(path, Error::open_palette);
    file.copy(palette_file_bytes(colours));
    file.finish();
}

}  // namespace graflip
