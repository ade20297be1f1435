// The colours a VGA shows before a palette is set: what graflip-preview
// shows without a palette file.
#include <gtest/gtest.h>

#include "format/vga_palette.h"

namespace graflip {
namespace {

std::array<int, 3> shown(const Dac& dac)
{
    return {expand_level(dac[0]), expand_level(dac[1]), expand_level(dac[2])};
}

TEST(VgaPalette, TheBiosColoursAsShown)
{
    // Colour numbers and what the VGA BIOS sets them to, as 8-bit colours.
    const struct {
        int number;
        std::array<int, 3> rgb;
    } vga_256[] = {
        {0, {0, 0, 0}},          {1, {0, 0, 0xAA}},         {6, {0xAA, 0x55, 0}},
        {8, {0x55, 0x55, 0x55}}, {15, {0xFF, 0xFF, 0xFF}},  {16, {0, 0, 0}},
        {17, {0x14, 0x14, 0x14}}, {23, {0x61, 0x61, 0x61}}, {31, {0xFF, 0xFF, 0xFF}},
        {32, {0, 0, 0xFF}},      {36, {0xFF, 0, 0xFF}},     {40, {0xFF, 0, 0}},
        {44, {0xFF, 0xFF, 0}},   {48, {0, 0xFF, 0}},        {52, {0, 0xFF, 0xFF}},
        {55, {0, 0x41, 0xFF}},   {56, {0x7D, 0x7D, 0xFF}},  {80, {0xB6, 0xB6, 0xFF}},
        {104, {0, 0, 0x71}},     {128, {0x38, 0x38, 0x71}}, {152, {0x51, 0x51, 0x71}},
        {176, {0, 0, 0x41}},     {200, {0x20, 0x20, 0x41}}, {224, {0x2C, 0x2C, 0x41}},
        {247, {0x2C, 0x30, 0x41}}, {248, {0, 0, 0}},        {255, {0, 0, 0}},
    };
    for (const auto& c : vga_256) EXPECT_EQ(shown(vga_palette_256[c.number]), c.rgb) << c.number;
    // SCREEN 12 starts with the same 16 EGA colours.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga_palette_16[i], vga_palette_256[i]) << i;
    EXPECT_EQ(shown(vga_palette_16[6]), (std::array<int, 3>{0xAA, 0x55, 0}));
    EXPECT_EQ(shown(vga_palette_16[9]), (std::array<int, 3>{0x55, 0x55, 0xFF}));
}

TEST(VgaPalette, EachScreenStartsWithTheColoursItsModeSetLeaves)
{
    using Colours = std::vector<Dac>;
    const Colours black_and_white = {{0, 0, 0}, {63, 63, 63}};
    const Colours ega(vga_palette_16.begin(), vga_palette_16.end());
    const struct {
        const ScreenMode& mode;
        Colours colours;
    } cases[] = {
        // Black, then the CGA's second palette, bright.
        {screen_1, {{0, 0, 0}, {21, 63, 63}, {63, 21, 63}, {63, 63, 63}}},
        {screen_2, black_and_white},
        {screen_7, ega},
        {screen_8, ega},
        {screen_9, ega},
        {screen_11, black_and_white},
        {screen_12, ega},
        {screen_13, Colours(vga_palette_256.begin(), vga_palette_256.end())},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vga_colours(c.mode), c.colours) << "SCREEN " << c.mode.screen;
        // A PCX of as many colours that names none shows them too.
        EXPECT_EQ(default_colours(c.colours.size()), c.colours) << "SCREEN " << c.mode.screen;
    }
    // A PCX of 8 colours, which no screen shows: the EGA's first 8.
    EXPECT_EQ(default_colours(8), Colours(ega.begin(), ega.begin() + 8));
}

}  // namespace
}  // namespace graflip
