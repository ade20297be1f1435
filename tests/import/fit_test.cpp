// Sizes on the screen: a picture that fits keeps every pixel; a larger one
// is scaled to fit, keeping its shape as a 4:3 monitor shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "import/fit.h"
#include "picture/read_picture.h"
#include "support.h"

namespace graflip::import::test {
namespace {

using picture::read_picture;

TEST(Fit, Sizes)
{
    const struct {
        Size in;
        const ScreenMode& mode;
        bool square;
        Size out;
    } cases[] = {
        {{320, 200}, screen_13, false, {320, 200}},  // fits: kept, not squeezed
        {{13, 7}, screen_12, false, {13, 7}},
        {{640, 10}, screen_12, false, {640, 10}},
        {{640, 480}, screen_13, false, {320, 200}},  // a 4:3 picture fills the 4:3 screen
        {{320, 240}, screen_13, false, {320, 200}},
        {{1920, 1080}, screen_13, false, {320, 150}},
        {{1920, 1080}, screen_12, false, {640, 360}},
        {{640, 480}, screen_13, true, {267, 200}},
        {{321, 200}, screen_13, true, {320, 199}},
        {{641, 480}, screen_12, false, {640, 479}},
        {{10, 5000}, screen_12, false, {1, 480}},    // never narrower than a pixel
        // A square picture is 3/4 of each screen's width: the pixels of 200
        // and 350 rows are taller than wide.
        {{700, 700}, screen_1, false, {240, 200}},
        {{700, 700}, screen_2, false, {480, 200}},
        {{700, 700}, screen_9, false, {480, 350}},
        {{700, 700}, screen_9, true, {350, 350}},
        {{640, 480}, screen_7, false, {320, 200}},
        {{1920, 1080}, screen_8, false, {640, 150}},
        {{800, 600}, screen_9, false, {640, 350}},
        {{800, 600}, screen_11, false, {640, 480}},
        {{640, 200}, screen_2, false, {640, 200}},   // fits: kept
        {{641, 200}, screen_8, false, {640, 83}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitted_size(c.in, c.mode, c.square), c.out)
            << c.in.width << "x" << c.in.height << " on SCREEN " << c.mode.screen << (c.square ? " square" : "");
}

// A black disc on white, 640 x 480, through -256: on a 4:3 display its
// width and height come within a pixel of each other; with square pixels
// it keeps as many pixels across as down instead.
TEST(Fit, ACircleStaysRound)
{
    TempDir dir;
    Picture drawing = filled(640, 480, {255, 255, 255, 255});
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (std::hypot(x + 0.5 - 320, y + 0.5 - 240) <= 180)
                std::fill_n(drawing.rgba.begin() + 4 * (y * 640 + x), 3, 0);
    write_ppm(drawing, dir.path("disc.ppm"));

    for (const bool square : {false, true}) {
        std::vector<std::string> args{"-256", dir.path("disc.ppm"), dir.path("DISC.PCX")};
        if (square) args.insert(args.begin(), "--aspect=square");
        const Ran ran = import(args);
        ASSERT_EQ(ran.status, 0) << ran.err;
        const Picture out = read_picture(dir.path("DISC.PCX"));
        int left = out.width, right = -1, top = out.height, bottom = -1;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                const uint8_t* p = out.pixel(x, y);
                if (p[0] + p[1] + p[2] >= 3 * 128) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        const double across = right - left + 1, down = bottom - top + 1;
        if (square) {
            EXPECT_EQ(out.width, 267);
            EXPECT_LE(std::abs(across - down), 1.0) << across << " x " << down;
        } else {
            EXPECT_EQ(out.width, 320);
            EXPECT_EQ(out.height, 200);
            // On the display, a pixel is 4/320 wide and 3/200 tall; in
            // rows, the width is across x 5/6.
            EXPECT_LE(std::abs(across * 5 / 6 - down), 1.0) << across << " x " << down;
        }
    }
}

TEST(Fit, NoScaleRefusesALargerPicture)
{
    TempDir dir;
    write_ppm(filled(641, 3, {10, 20, 30, 255}), dir.path("wide.ppm"));
    const Ran ran = import({"-16", "--no-scale", dir.path("wide.ppm"), dir.path("WIDE.PCX")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("641 x 3 is larger than SCREEN 12's 640 x 480"), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("WIDE.PCX")));
}

}  // namespace
}  // namespace graflip::import::test
