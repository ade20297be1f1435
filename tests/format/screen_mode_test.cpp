// The two screens: which pictures each takes.
#include <gtest/gtest.h>

#include "format/screen_mode.h"

namespace graflip {
namespace {

TEST(ScreenMode, OnlyTwoKindsOfPictureHaveAScreen)
{
    for (int bits = 0; bits <= 32; ++bits) {
        for (int planes = 0; planes <= 8; ++planes) {
            const ScreenMode* mode = mode_for_picture(static_cast<uint8_t>(bits), static_cast<uint8_t>(planes));
            const ScreenMode* expected = bits == 1 && planes == 4   ? &screen_12
                                         : bits == 8 && planes == 1 ? &screen_13
                                                                    : nullptr;
            EXPECT_EQ(mode, expected) << bits << " bits in " << planes << " planes";
        }
    }
}

TEST(ScreenMode, DisplayMemoryOfOneImageFile)
{
    // A plane of 640 x 480 at one bit a pixel; 320 x 200 at one byte.
    EXPECT_EQ(screen_12.memory_bytes(), 38400u);
    EXPECT_EQ(screen_13.memory_bytes(), 64000u);
    EXPECT_EQ(screen_12.memory_bytes() * 8, static_cast<size_t>(screen_12.width) * static_cast<size_t>(screen_12.rows));
    EXPECT_EQ(screen_13.memory_bytes(), static_cast<size_t>(screen_13.width) * static_cast<size_t>(screen_13.rows));
}

}  // namespace
}  // namespace graflip
