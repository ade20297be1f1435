#include "conversion/palette_writer.h"

#include "format/palette_file.h"
#include "io/output_file.h"

namespace graflip {

void write_palette_file(const std::string& path, std::span<const uint8_t> colours)
{
    OutputFile file(path, Error::open_palette);
    file.copy(palette_file_bytes(colours));
    file.close();
}

}  // namespace graflip
