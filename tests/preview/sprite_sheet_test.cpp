// graflip-preview on graflip-sprites' arrays, made byte by byte: the sheet
// of the sprites, left to right and in rows, each drawn through its mask on
// colour 0; the files found by the program's mark or --sprites; files that
// hold no set. (graflip-sprites' own files: tests/sprites/preview_test.cpp.)
#include <gtest/gtest.h>

#include "dialogue/sprite_program_mark.h"
#include "format/get_array.h"
#include "preview_support.h"
#include "support/png_read.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::bsave;

// Sprite n's colour at x, y, or -1 where it is transparent.
int pixel_of(const ScreenMode& mode, int n, int x, int y)
{
    return (x * 3 + y + n) % 4 == 0 ? -1 : (x + 2 * y + n) % mode.colours;
}

// The arrays of `count` sprites of w x h, each followed by its mask where
// `masked`, back to back.
std::string arrays_of(const ScreenMode& mode, int w, int h, int first, int count, bool masked)
{
    std::string data;
    for (int n = first; n < first + count; ++n) {
        std::vector<uint8_t> colours, clear;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int p = pixel_of(mode, n, x, y);
                colours.push_back(static_cast<uint8_t>(p < 0 ? 0 : p));
                clear.push_back(p < 0);
            }
        const std::vector<uint8_t> sprite = sprite_array(mode, w, h, colours);
        data.append(sprite.begin(), sprite.end());
        if (masked) {
            const std::vector<uint8_t> mask = mask_array(mode, w, h, clear);
            data.append(mask.begin(), mask.end());
        }
    }
    return data;
}

std::string bsave_of(const std::string& data)
{
    return bsave(static_cast<uint16_t>(data.size()), data);
}

TEST(PreviewSprites, EachSpriteThroughItsMaskOnColourZeroInRowsOfTheScreensWidth)
{
    // 100 pixels and the gap of 4: three across SCREEN 1's 320, then a
    // second row; 9 pixels (padding in SCREEN 2's masks) and 7 (none in
    // SCREEN 13's) in one row; in two files, named as graflip-sprites
    // names them.
    const struct {
        const ScreenMode* mode;
        int width, height, count;
        bool masked;
        std::vector<int> per_file;  // one file: OUT.BSV
        int across, down;
    } cases[] = {
        {&screen_1, 100, 3, 4, true, {4}, 3, 2},
        {&screen_2, 9, 5, 3, true, {3}, 3, 1},
        {&screen_2, 9, 5, 3, false, {3}, 3, 1},
        {&screen_12, 17, 2, 5, true, {3, 2}, 5, 1},
        {&screen_13, 7, 4, 5, false, {2, 2, 1}, 5, 1},
    };
    for (const auto& c : cases) {
        const ScreenMode& mode = *c.mode;
        SCOPED_TRACE("SCREEN " + std::to_string(mode.screen) + (c.masked ? ", masked" : ""));
        test::TempDir dir;
        const test::InFolder here(dir.path());
        for (size_t f = 0, first = 0; f < c.per_file.size(); first += static_cast<size_t>(c.per_file[f]), ++f)
            test::write_file(c.per_file.size() == 1 ? "OUT.BSV" : "OUT" + std::to_string(f + 1) + ".BSV",
                             bsave_of(arrays_of(mode, c.width, c.height, static_cast<int>(first), c.per_file[f], c.masked)));
        test::write_file("OUT.plt", test::numbering_palette(mode.colours));
        test::write_file("OUT.BAS", "CONST SPR0 = 0\r\n'\r\n" + std::string(sprite_program_mark) + "\r\n");
        const test::Previewed ran = test::run_preview({"--screen=" + std::to_string(mode.screen), "OUT"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        const test::StoredPng png = test::read_stored_png_file("OUT.png");
        ASSERT_EQ(png.fault, "");
        ASSERT_EQ(png.width, 4 + c.across * (c.width + 4));
        ASSERT_EQ(png.height, 4 + c.down * (c.height + 4));
        EXPECT_EQ(png.palette.size(), static_cast<size_t>(mode.colours));
        std::vector<int> want(static_cast<size_t>(png.width * png.height), 0);
        for (int n = 0; n < c.count; ++n)
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int sx = 4 + n % c.across * (c.width + 4) + x, sy = 4 + n / c.across * (c.height + 4) + y;
                    want[static_cast<size_t>(sy * png.width + sx)] = std::max(pixel_of(mode, n, x, y), 0);
                }
        int wrong = 0;
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) wrong += png.at(x, y) != want[static_cast<size_t>(y * png.width + x)];
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PreviewSprites, TheScreenFromThePalettesColoursAndTheArrays)
{
    // Without --screen: 16 colours take the 16-colour screens' layout
    // (shown as SCREEN 12's, 640 wide), 4 SCREEN 1's, 256 SCREEN 13's;
    // --sprites finds the files without the program.
    const struct {
        const ScreenMode* mode;
        bool with_palette;
        int width;  // of the sheet: as many 150-pixel sprites as fit across
    } cases[] = {
        {&screen_12, true, 4 + 4 * 154}, {&screen_12, false, 4 + 4 * 154}, {&screen_1, true, 4 + 2 * 154},
        {&screen_13, true, 4 + 2 * 154},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("SCREEN " + std::to_string(c.mode->screen) + (c.with_palette ? "" : ", no palette"));
        test::TempDir dir;
        const test::InFolder here(dir.path());
        test::write_file("OUT.BSV", bsave_of(arrays_of(*c.mode, 150, 2, 0, 5, true)));
        if (c.with_palette) test::write_file("OUT.plt", test::numbering_palette(c.mode->colours));
        const test::Previewed ran = test::run_preview({"--sprites", "OUT"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        const test::StoredPng png = test::read_stored_png_file("OUT.png");
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.palette.size(), static_cast<size_t>(c.mode->colours));
    }
}

TEST(PreviewSprites, FilesThatHoldNoSet)
{
    // The program's files replaced by a conversion of graflip's: shown as
    // the screen, with a note. With --sprites, refused.
    test::TempDir dir;
    const test::InFolder here(dir.path());
    test::write_file("IN.PCX", test::read_file(GRAFLIP_FIXTURES "/c256-13x5-pil.pcx"));
    ASSERT_EQ(test::run_with({"IN", "OUT"}).status, 0);
    test::write_file("OUT.BAS", std::string(sprite_program_mark) + "\r\n");
    const test::Previewed shown = test::run_preview({"OUT"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("OUT.BAS is graflip-sprites' program, but OUT.BSV holds no set of SCREEN "),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("; showing the files as a screen"), std::string::npos) << shown.out;
    EXPECT_EQ(test::read_stored_png_file("OUT.png").width, 320);

    const test::Previewed refused = test::run_preview({"--sprites", "OUT", "SPRITES.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("OUT.BSV holds no set of SCREEN 13's arrays"), std::string::npos) << refused.err;
    EXPECT_FALSE(test::file_exists("SPRITES.png"));

    // Arrays of two sizes in one set.
    test::write_file("ODD.BSV", bsave_of(arrays_of(screen_13, 3, 2, 0, 1, false) + arrays_of(screen_13, 2, 3, 0, 1, false)));
    const test::Previewed two = test::run_preview({"--sprites", "--screen=13", "ODD"});
    EXPECT_EQ(two.status, 1);
    EXPECT_NE(two.err.find("ODD.BSV holds no set of SCREEN 13's arrays: the array at byte 10 is 2 x 3, not 3 x 2 as "
                           "the first"),
              std::string::npos)
        << two.err;
    const test::Previewed none = test::run_preview({"--sprites", "NONE"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("there is no NONE.BSV, nor NONE1.BSV"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace graflip
