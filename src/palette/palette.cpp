/*
 * Writes a palette file in one pass, its last entry's number and then the scaled colours, after
 * any table at the input's end is read.
 */
#include "palette/palette.h"

#include "run/err.h"
#include "run/out_file.h"

namespace graflip {

namespace {

uint8_t dac_level(uint8_t component)
{
    // Drops the two low bits: 255 gives 63, and 3 gives 0.
    return static_cast<uint8_t>(component >> 2);
}

}  // namespace

void pack_pal(Console& con, const std::array<uint8_t, 48>& colormap, const std::string& name,
              PictureKind kind, InFile& pcx)
{
    con.print("Building palette file\n");

    std::array<uint8_t, colour_table_size> table{};
    const bool is_256 = kind == PictureKind::colours_256;
    // The size is tested first, since a 700-byte file would put the offset at 700 - 768, before
    // its start.
    if (is_256 && (pcx.size() < colour_table_size ||
                   !pcx.read_at(pcx.size() - colour_table_size, table.data(), table.size())))
        err(con, Error::read_pcx);

    OutFile file(con, name, Error::open_palette);
    if (is_256) {
        file.put(255);
        for (const uint8_t c : table) file.put(dac_level(c));
    } else {
        file.put(15);
        for (const uint8_t c : colormap) file.put(dac_level(c));
    }
    file.close();
}

}  // namespace graflip
