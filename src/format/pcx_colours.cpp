#include "format/pcx_colours.h"

#include <set>

#include "format/palette_file.h"
#include "format/vga_palette.h"

namespace graflip {

namespace {

std::vector<Rgb> defaults(int index_bits)
{
    std::vector<Rgb> colours;
    for (const Dac& d : default_colours(size_t{1} << index_bits))
        colours.push_back({expand_level(d[0]), expand_level(d[1]), expand_level(d[2])});
    return colours;
}

}  // namespace

std::vector<Rgb> header_colours(const PcxHeader& header, int index_bits, const std::vector<bool>& used)
{
    const size_t n = size_t{1} << index_bits;
    std::vector<Rgb> colours(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 3; ++c) colours[i][c] = header.colormap[3 * i + c];

    std::set<Dac> seen;  // as the VGA shows them
    for (size_t i = 0; i < n; ++i)
        if (used[i] && !seen.insert(dac_of_rgb(colours[i].data())).second) return defaults(index_bits);
    return colours;
}

}  // namespace graflip
