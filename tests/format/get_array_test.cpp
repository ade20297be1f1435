// The GET/PUT array layout, byte for byte: arrays against the words that
// PC-BASIC's GET put into an array for the same pixels, a SCREEN 13 one
// with its padding byte, and masks and sprites at the edges of odd widths
// in every screen's layout.
#include <gtest/gtest.h>

#include <vector>

#include "format/get_array.h"

namespace graflip::test {
namespace {

std::vector<uint8_t> le_words(const std::vector<unsigned>& words)
{
    std::vector<uint8_t> out;
    for (const unsigned w : words) {
        out.push_back(static_cast<uint8_t>(w & 0xFF));
        out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
}

// What PC-BASIC's GET gave, A%(0) on, for these pixels (PSET each, then
// GET (0,0)-(width - 1,height - 1)).
TEST(GetArray, AsGetWritesThem)
{
    const struct {
        const ScreenMode* mode;
        int width, height;
        std::vector<uint8_t> pixels;
        std::vector<unsigned> words;
    } cases[] = {
        // SCREEN 7: (0,0),1 (1,0),2 (2,0),4 (3,0),8 (4,0),15 (0,1),3
        {&screen_12, 9, 2, {1, 2, 4, 8, 15, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
         {9, 2, 0x88, 0x48, 0x28, 0x18, 0x80, 0x80, 0, 0}},
        // SCREEN 1: (0,0),1 (1,0),2 (2,0),3 (4,0),1 (6,1),3
        {&screen_1, 7, 2, {1, 2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {14, 2, 0x406C, 0x0C00}},
        // SCREEN 2: (0,0) (1,0) (2,0) (4,0) (6,1)
        {&screen_2, 7, 2, {1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {7, 2, 0x02E8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode->screen);
        const std::vector<uint8_t> want = le_words(c.words);
        EXPECT_EQ(sprite_array(*c.mode, c.width, c.height, c.pixels), want);
        EXPECT_EQ(array_bytes(*c.mode, c.width, c.height), want.size());
    }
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

// One row, transparent at both ends and drawn in the last colour between:
// the mask's bits set at the ends and over the padding, the sprite's
// between. Alike screens give the same bytes.
TEST(GetArray, MasksAndSpritesAtTheEdgesOfOddWidths)
{
    const struct {
        std::vector<const ScreenMode*> modes;
        int width;
        std::vector<uint8_t> mask_plane, sprite_plane;  // one plane's row; all planes are alike
    } cases[] = {
        {{&screen_7, &screen_8, &screen_9, &screen_12}, 1, {0xFF}, {0x00}},
        {{&screen_7, &screen_8, &screen_9, &screen_12}, 7, {0x83}, {0x7C}},
        {{&screen_7, &screen_8, &screen_9, &screen_12}, 8, {0x81}, {0x7E}},
        {{&screen_7, &screen_8, &screen_9, &screen_12}, 9, {0x80, 0xFF}, {0x7F, 0x00}},
        {{&screen_7, &screen_8, &screen_9, &screen_12}, 17, {0x80, 0x00, 0xFF}, {0x7F, 0xFF, 0x00}},
        {{&screen_2, &screen_11}, 1, {0xFF}, {0x00}},
        {{&screen_2, &screen_11}, 7, {0x83}, {0x7C}},
        {{&screen_2, &screen_11}, 8, {0x81}, {0x7E}},
        {{&screen_2, &screen_11}, 9, {0x80, 0xFF}, {0x7F, 0x00}},
        {{&screen_2, &screen_11}, 17, {0x80, 0x00, 0xFF}, {0x7F, 0xFF, 0x00}},
        // Four pixels a byte.
        {{&screen_1}, 1, {0xFF}, {0x00}},
        {{&screen_1}, 7, {0xC0, 0x0F}, {0x3F, 0xF0}},
        {{&screen_1}, 8, {0xC0, 0x03}, {0x3F, 0xFC}},
        {{&screen_1}, 9, {0xC0, 0x00, 0xFF}, {0x3F, 0xFF, 0x00}},
        {{&screen_1}, 17, {0xC0, 0x00, 0x00, 0x00, 0xFF}, {0x3F, 0xFF, 0xFF, 0xFF, 0x00}},
    };
    for (const auto& c : cases) {
        for (const ScreenMode* mode : c.modes) {
            SCOPED_TRACE("SCREEN " + std::to_string(mode->screen) + ", width " + std::to_string(c.width));
            std::vector<uint8_t> clear(static_cast<size_t>(c.width), 0);
            std::vector<uint8_t> colour(static_cast<size_t>(c.width), static_cast<uint8_t>(mode->colours - 1));
            clear.front() = clear.back() = 1;
            colour.front() = colour.back() = 0;
            std::vector<uint8_t> mask = le_words({mode->bits_per_pixel * static_cast<unsigned>(c.width), 1});
            std::vector<uint8_t> sprite = mask;
            for (unsigned p = 0; p < mode->planes; ++p) {
                mask.insert(mask.end(), c.mask_plane.begin(), c.mask_plane.end());
                sprite.insert(sprite.end(), c.sprite_plane.begin(), c.sprite_plane.end());
            }
            if (mask.size() % 2 != 0) mask.push_back(0), sprite.push_back(0);
            EXPECT_EQ(mask_array(*mode, c.width, 1, clear), mask);
            EXPECT_EQ(sprite_array(*mode, c.width, 1, colour), sprite);
            EXPECT_EQ(array_bytes(*mode, c.width, 1), sprite.size());
        }
    }
    for (const int width : {1, 7, 8, 9, 17}) {
        SCOPED_TRACE("SCREEN 13, width " + std::to_string(width));
        std::vector<uint8_t> clear(static_cast<size_t>(width), 0);
        clear.front() = clear.back() = 1;
        std::vector<uint8_t> mask13 = le_words({8u * static_cast<unsigned>(width), 1});
        for (int x = 0; x < width; ++x) mask13.push_back(clear[static_cast<size_t>(x)] ? 0xFF : 0);
        if (mask13.size() % 2 != 0) mask13.push_back(0);  // 4 + an odd width
        EXPECT_EQ(mask_array(screen_13, width, 1, clear), mask13);
    }
}

}  // namespace
}  // namespace graflip::test
