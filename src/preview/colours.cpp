#include "preview/colours.h"

#include "preview/failure.h"
#include "preview/file_read.h"

namespace graflip::preview {

std::vector<Dac> read_palette_file(const std::string& path)
{
    const FileFront file = read_front(path, palette_file_size_256 + 1);
    const std::vector<uint8_t>& b = file.bytes;
    if (file.size != palette_file_size_16 && file.size != palette_file_size_256)
        fail(path + " is not a palette file: it is " + std::to_string(file.size) +
             " bytes long, and a palette file is 49 bytes (16 colours) or 769 (256 colours)");
    if (b.size() != file.size) fail("cannot read " + path + ": it changed while being read");

    const size_t entries = (b.size() - 1) / 3;
    if (b[0] != entries - 1)
        fail(path + " is not a palette file: it is " + std::to_string(b.size()) +
             " bytes long, but its first byte is " + std::to_string(b[0]) + ", not " +
             std::to_string(entries - 1));

    std::vector<Dac> dac(entries);
    for (size_t i = 0; i < entries; ++i)
        for (size_t k = 0; k < 3; ++k) dac[i][k] = b[1 + 3 * i + k] & 63;
    return dac;
}

uint8_t expand(uint8_t six_bit)
{
    return static_cast<uint8_t>(six_bit << 2 | six_bit >> 4);
}

std::vector<Rgb> expand(const std::vector<Dac>& entries)
{
    std::vector<Rgb> rgb(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t k = 0; k < 3; ++k) rgb[i][k] = expand(entries[i][k]);
    return rgb;
}

}  // namespace graflip::preview
