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

}  // namespace
}  // namespace graflip
