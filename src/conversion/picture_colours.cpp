/*
 * Takes the picture's colours from the header or, where the mode keeps a table at the end, from
 * the file's last bytes. Where header colours must be checked, palette_colours() works them out
 * again once the colours in use are known.
 */
#include "conversion/picture_colours.h"

#include "format/fault.h"
#include "format/pcx_colours.h"

namespace graflip {

uint64_t shortest_picture_file(const ScreenMode& mode)
{
    return pcx_header_size + (mode.colour_table_at_end ? pcx_colour_table_size : 0);
}

std::vector<uint8_t> picture_colours(const PcxHeader& header, const ScreenMode& mode, InputFile& input)
{
    // Three bytes a colour: a mode of 16 colours takes the first 48 bytes of the map.
    if (!mode.colour_table_at_end)
        return {header.colormap.begin(), header.colormap.begin() + 3 * static_cast<std::ptrdiff_t>(mode.colours)};
    std::vector<uint8_t> table(pcx_colour_table_size);
    // The size is tested first, since the unsigned subtraction would wrap for an input shorter
    // than the table.
    if (input.size() < table.size() || !input.read_at(input.size() - table.size(), table.data(), table.size()))
        fail(Subject::input, Kind::read_failed, input.path(),
             input.path() + ": cannot read the colour table at its end" + (input.failed() ? ": " + input.fault() : ""));
    return table;
}

bool palette_needs_picture(const ScreenMode& mode)
{
    return mode.header_colours_checked;
}

std::vector<uint8_t> palette_colours(std::vector<uint8_t> held, const PcxHeader& header, const ScreenMode& mode,
                                     uint32_t colours_seen)
{
    if (!palette_needs_picture(mode)) return held;
    std::vector<bool> used(static_cast<size_t>(mode.colours));
    // With 4 colours, colours_seen 5 (bits 0 and 2) marks colours 0 and 2 as used.
    for (size_t v = 0; v < used.size(); ++v) used[v] = (colours_seen >> v & 1) != 0;
    const int index_bits = mode.bits_per_pixel * mode.planes;
    std::vector<uint8_t> colours;
    for (const Rgb& c : header_colours(header, index_bits, used)) colours.insert(colours.end(), c.begin(), c.end());
    return colours;
}

}  // namespace graflip
