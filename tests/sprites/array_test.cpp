// The GET/PUT array layout, byte for byte: a 16-colour array against the
// words that PC-BASIC's GET put into an array for the same pixels (SCREEN 7:
// PSET (0,0),1 (1,0),2 (2,0),4 (3,0),8 (4,0),15 (0,1),3, then GET
// (0,0)-(8,1)), a SCREEN 13 one with its padding byte, and masks and
// sprites at the edges of odd widths.
#include <gtest/gtest.h>

#include <vector>

#include "sprites/get_array.h"

namespace graflip::sprites::test {
namespace {

std::vector<uint8_t> le_words(std::initializer_list<unsigned> words)
{
    std::vector<uint8_t> out;
    for (const unsigned w : words) {
        out.push_back(static_cast<uint8_t>(w & 0xFF));
        out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
}

TEST(GetArray, SixteenColoursAsGetWritesThem)
{
    std::vector<uint8_t> pixels(18, 0);
    pixels[0] = 1, pixels[1] = 2, pixels[2] = 4, pixels[3] = 8, pixels[4] = 15, pixels[9] = 3;
    // What PC-BASIC's GET gave, A%(0) to A%(9).
    const std::vector<uint8_t> want = le_words({9, 2, 0x88, 0x48, 0x28, 0x18, 0x80, 0x80, 0, 0});
    EXPECT_EQ(sprite_array(screen_12, 9, 2, pixels), want);
    EXPECT_EQ(array_bytes(screen_12, 9, 2), want.size());
}

TEST(GetArray, Screen13ABytePerPixelPaddedToAnInteger)
{
    const std::vector<uint8_t> pixels{5, 6, 7, 200, 201, 202};
    const std::vector<uint8_t> want{24, 0, 2, 0, 5, 6, 7, 200, 201, 202};
    EXPECT_EQ(sprite_array(screen_13, 3, 2, pixels), want);
    const std::vector<uint8_t> odd{24, 0, 1, 0, 5, 6, 7, 0};  // 7 bytes and a zero
    EXPECT_EQ(sprite_array(screen_13, 3, 1, std::vector<uint8_t>{5, 6, 7}), odd);
    EXPECT_EQ(array_bytes(screen_13, 3, 1), 8u);
    EXPECT_EQ(array_bytes(screen_13, 320, 200), 64004u);
}

// One row, transparent at both ends and drawn in colour 15 between: the
// mask's bits set at the ends and over the padding, the sprite's between.
TEST(GetArray, MasksAndSpritesAtTheEdgesOfOddWidths)
{
    const struct {
        int width;
        std::vector<uint8_t> mask_plane, sprite_plane;  // one plane's row; all four are alike
    } cases[] = {
        {7, {0x83}, {0x7C}},
        {9, {0x80, 0xFF}, {0x7F, 0x00}},
        {17, {0x80, 0x00, 0xFF}, {0x7F, 0xFF, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<uint8_t> clear(static_cast<size_t>(c.width), 0), colour(static_cast<size_t>(c.width), 15);
        clear.front() = clear.back() = 1;
        colour.front() = colour.back() = 0;
        std::vector<uint8_t> mask = le_words({static_cast<unsigned>(c.width), 1});
        std::vector<uint8_t> sprite = mask;
        for (int p = 0; p < 4; ++p) {
            mask.insert(mask.end(), c.mask_plane.begin(), c.mask_plane.end());
            sprite.insert(sprite.end(), c.sprite_plane.begin(), c.sprite_plane.end());
        }
        EXPECT_EQ(mask_array(screen_12, c.width, 1, clear), mask);
        EXPECT_EQ(sprite_array(screen_12, c.width, 1, colour), sprite);

        std::vector<uint8_t> mask13 = le_words({8u * static_cast<unsigned>(c.width), 1});
        for (int x = 0; x < c.width; ++x) mask13.push_back(clear[static_cast<size_t>(x)] ? 0xFF : 0);
        mask13.push_back(0);  // 4 + an odd width
        EXPECT_EQ(mask_array(screen_13, c.width, 1, clear), mask13);
    }
}

}  // namespace
}  // namespace graflip::sprites::test
