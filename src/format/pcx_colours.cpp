#include "format/pcx_colours.h"

#include <array>
#include <set>

#include "format/palette_file.h"
#include "format/vga_palette.h"

namespace graflip {

namespace {

Rgb rgb_of(const Dac& d);

std::vector<Rgb> defaults(int index_bits)
{
    std::vector<Rgb> colours;
    for (const Dac& d : default_colours(size_t{1} << index_bits)) colours.push_back(rgb_of(d));
    return colours;
}

Rgb rgb_of(const Dac& d)
{
    return {expand_level(d[0]), expand_level(d[1]), expand_level(d[2])};
}

// Colours 1 to 3 of each setting of C, P and I (byte 3's bits 7..5), as
// numbers of the PC's 16 colours.
constexpr std::array<std::array<int, 3>, 8> cga_setting_colours = {{
    {3, 4, 7},     // C=0 P=0 I=0
    {11, 12, 15},  // C=0 P=0 I=1
    {3, 4, 7},     // C=0 P=1 I=0
    {11, 12, 15},  // C=0 P=1 I=1
    {2, 4, 6},     // C=1 P=0 I=0
    {10, 12, 14},  // C=1 P=0 I=1
    {3, 5, 7},     // C=1 P=1 I=0
    {11, 13, 15},  // C=1 P=1 I=1
}};

}  // namespace

std::optional<std::vector<Rgb>> cga_settings(const PcxHeader& header)
{
    const auto& map = header.colormap;
    if (header.bits_per_pixel != 2 || header.nplanes != 1) return std::nullopt;
    if ((map[0] & 0x0F) != 0 || map[1] != 0 || map[2] != 0 || (map[3] & 0x1F) != 0) return std::nullopt;
    for (size_t i = 4; i < map.size(); ++i)
        if (map[i] != 0) return std::nullopt;
    if (map[0] == 0 && map[3] == 0) return std::nullopt;
    std::vector<Rgb> colours = {rgb_of(vga_palette_16[map[0] >> 4])};
    for (const int n : cga_setting_colours[map[3] >> 5]) colours.push_back(rgb_of(vga_palette_16[static_cast<size_t>(n)]));
    return colours;
}

std::vector<Rgb> header_colours(const PcxHeader& header, int index_bits, const std::vector<bool>& used)
{
    if (index_bits == 2)
        if (std::optional<std::vector<Rgb>> cga = cga_settings(header)) return *cga;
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
