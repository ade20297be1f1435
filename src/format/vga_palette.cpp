#include "format/vga_palette.h"

#include <algorithm>
#include <cstddef>

namespace graflip {

namespace {

constexpr std::array<Dac, 16> ega = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},    // black, blue, green, cyan
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},   // red, magenta, brown, light grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},   // dark grey, bright blue, green, cyan
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},   // bright red, magenta, yellow, white
}};

constexpr std::array<uint8_t, 16> greys = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The five levels of each hue run, lowest first; the first is what the
// run's "off" components take, the last its "on" components.
constexpr std::array<std::array<uint8_t, 5>, 9> ramps = {{
    {0, 16, 31, 47, 63},   // high intensity, high saturation
    {31, 39, 47, 55, 63},  // high intensity, medium saturation
    {45, 49, 54, 58, 63},  // high intensity, low saturation
    {0, 7, 14, 21, 28},    // medium intensity, high saturation
    {14, 17, 21, 24, 28},  // medium intensity, medium saturation
    {20, 22, 24, 26, 28},  // medium intensity, low saturation
    {0, 4, 8, 12, 16},     // low intensity, high saturation
    {8, 10, 12, 14, 16},   // low intensity, medium saturation
    {11, 12, 13, 15, 16},  // low intensity, low saturation
}};

// One run of 24 hues as levels 0..4 of its ramp: red rises from blue to
// magenta, blue falls to red, green rises to yellow, red falls to green,
// blue rises to cyan, green falls back towards blue.
constexpr std::array<std::array<uint8_t, 3>, 24> hue_levels = {{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
}};

constexpr std::array<Dac, 256> make_256()
{
    std::array<Dac, 256> p{};  // 248..255 stay black
    for (int i = 0; i < 16; ++i) p[i] = ega[i];
    for (int i = 0; i < 16; ++i) p[16 + i] = {greys[i], greys[i], greys[i]};
    int at = 32;
    for (const auto& ramp : ramps)
        for (const auto& h : hue_levels) p[at++] = {ramp[h[0]], ramp[h[1]], ramp[h[2]]};
    return p;
}

}  // namespace

const std::array<Dac, 16> vga_palette_16 = ega;
const std::array<Dac, 256> vga_palette_256 = make_256();

int ega_16_number(const Dac& colour)
{
    for (int n = 0; n < 16; ++n)
        if (vga_palette_16[static_cast<size_t>(n)] == colour) return n;
    return -1;
}

Dac ega_64_colour(int n)
{
    const auto level = [n](int primary, int secondary) {
        return static_cast<uint8_t>(42 * (n >> primary & 1) + 21 * (n >> secondary & 1));
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

int ega_64_number(const Dac& colour)
{
    for (int n = 0; n < 64; ++n)
        if (ega_64_colour(n) == colour) return n;
    return -1;
}

std::vector<Dac> start_colours(StartColours start)
{
    switch (start) {
    case StartColours::black_and_white: return {ega[0], ega[15]};
    case StartColours::cga_palette_1: {
        std::vector<Dac> colours{ega[0]};
        for (const int n : cga_palettes[1]) colours.push_back(ega[static_cast<size_t>(n)]);
        return colours;
    }
    case StartColours::ega_16: return {ega.begin(), ega.end()};
    case StartColours::vga_256: return {vga_palette_256.begin(), vga_palette_256.end()};
    }
    return {};
}

std::vector<Dac> vga_colours(const ScreenMode& mode)
{
    return start_colours(mode.start_colours);
}

std::vector<Dac> default_colours(size_t colours)
{
    // The table holds every screen of as many colours to the same ones.
    for (const ScreenMode* mode : all_screens)
        if (static_cast<size_t>(mode->colours) == colours) return vga_colours(*mode);
    // The 16 EGA colours come first in the 256 too.
    return {vga_palette_256.begin(), vga_palette_256.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(colours, 256))};
}

}  // namespace graflip
