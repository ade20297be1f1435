#include "format/pcx_colours.h"

#include <set>

#include "format/palette_file.h"
#include "format/vga_palette.h"

namespace graflip {

namespace {

std::vector<Rgb> defaults(int index_bits)
{
    if (index_bits == 1) return {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    if (index_bits == 2) return {Rgb{0, 0, 0}, Rgb{85, 255, 255}, Rgb{255, 85, 255}, Rgb{255, 255, 255}};
    std::vector<Rgb> ega;
    for (size_t i = 0; i < (size_t{1} << index_bits); ++i) {
        const Dac& d = vga_palette_16[i];
        ega.push_back({expand_level(d[0]), expand_level(d[1]), expand_level(d[2])});
    }
    return ega;
}

}  // namespace

std::vector<Rgb> header_colours(const PcxHeader& header, int index_bits, const std::vector<bool>& used)
{
    const size_t n = size_t{1} << index_bits;
    std::vector<Rgb> colours(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 3; ++c) colours[i][c] = header.colormap[3 * i + c];

    std::set<Rgb> seen;  // in 6 bits
    for (size_t i = 0; i < n; ++i) {
        if (!used[i]) continue;
        const Rgb level{dac_level(colours[i][0]), dac_level(colours[i][1]), dac_level(colours[i][2])};
        if (!seen.insert(level).second) return defaults(index_bits);
    }
    return colours;
}

}  // namespace graflip
