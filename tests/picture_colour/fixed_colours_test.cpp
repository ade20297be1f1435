// Choosing among a card's fixed colours: the palette of least error of
// several, and the colours of least error of a set, on pictures whose
// colours lie near some of the candidates, not on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "format/vga_palette.h"
#include "picture/colour/fixed_colours.h"

namespace graflip::picture {
namespace {

// Stripes of the colours given, each pixel a few 8-bit steps off its
// colour (at most 2 levels of 6 bits), as a scanned or scaled picture's.
Picture near(const std::vector<Dac>& colours, int width)
{
    Picture p{width, 9, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < width; ++x) {
            const Dac& c = colours[static_cast<size_t>(x) % colours.size()];
            for (int k = 0; k < 3; ++k) {
                const int off = ((x * 7 + y * 3 + k * 5) % 17) - 8;
                p.rgba.push_back(static_cast<uint8_t>(std::clamp(expand_level(c[static_cast<size_t>(k)]) + off, 0, 255)));
            }
            p.rgba.push_back(255);
        }
    return p;
}

std::vector<Dac> ega_64()
{
    std::vector<Dac> all;
    for (int n = 0; n < 64; ++n) all.push_back(ega_64_colour(n));
    return all;
}

TEST(FixedColours, TheSixteenNearestThePictureOfTheSixtyFour)
{
    std::vector<Dac> wanted;
    for (int n = 3; n < 64; n += 4) wanted.push_back(ega_64_colour(n));  // 16, in the candidates' order
    EXPECT_EQ(choose_colours(near(wanted, 64), ega_64(), 16, std::nullopt), wanted);

    // With colour 0 kept for a border: it comes first, the picture's 15 after it.
    wanted.pop_back();
    std::vector<Dac> with_border{ega_64_colour(36)};
    with_border.insert(with_border.end(), wanted.begin(), wanted.end());
    EXPECT_EQ(choose_colours(near(wanted, 60), ega_64(), 16, ega_64_colour(36)), with_border);
}

TEST(FixedColours, ThePaletteOfLeastError)
{
    const std::vector<std::vector<Dac>> palettes = {
        {vga_palette_16[0], vga_palette_16[10], vga_palette_16[12], vga_palette_16[14]},
        {vga_palette_16[1], vga_palette_16[11], vga_palette_16[13], vga_palette_16[15]},
        {vga_palette_16[0], vga_palette_16[11], vga_palette_16[13], vga_palette_16[15]},
    };
    EXPECT_EQ(least_error_palette(near(palettes[1], 40), palettes), 1u);
    EXPECT_EQ(least_error_palette(near(palettes[0], 40), palettes), 0u);
    // Of equals, the first: a picture of the three colours both share.
    EXPECT_EQ(least_error_palette(near({palettes[1].begin() + 1, palettes[1].end()}, 40), palettes), 1u);
}

}  // namespace
}  // namespace graflip::picture
