// graflip-sprites' files as graflip-preview shows them: a sheet of the
// sprites, every pixel the sheet's colour, or colour 0 where transparent,
// on every screen's layout, with and without masks, in one file or split
// into several.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "format/palette_file.h"
#include "preview/preview.h"
#include "support.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;

constexpr std::array<uint8_t, 4> key = {255, 0, 255, 255};

// Colours of exact 6-bit levels, black first.
std::array<uint8_t, 4> colour_of(int i)
{
    constexpr uint8_t levels[] = {0, 85, 170, 255};
    return {levels[i % 4], levels[i / 4 % 4], levels[(i / 16 + 3 * (i % 2)) % 4], 255};
}

int preview(const std::vector<std::string>& args)
{
    std::vector<std::string_view> views = {"graflip-preview"};
    views.insert(views.end(), args.begin(), args.end());
    std::ostringstream out, err;
    return graflip::preview::preview_run(views, out, err).status;
}

TEST(SpritesPreviewed, EverySpriteOnTheSheetAsTheSheetHasIt)
{
    const struct {
        int screen;
        int colours;  // of the sheet's own, at most the screen's
        int width, height, cells;
        bool keyed;
        int files = 1;  // OUT.BSV, or OUT1.BSV on
    } cases[] = {
        {1, 4, 9, 5, 7, true},    {2, 2, 9, 5, 7, true},    {2, 2, 16, 3, 5, false}, {7, 9, 17, 4, 6, true},
        {11, 2, 7, 7, 40, true},  {12, 16, 150, 2, 9, false}, {13, 40, 7, 3, 9, true},
        // More than 65534 bytes: three sprites and their masks a file.
        {13, 30, 100, 100, 9, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("SCREEN " + std::to_string(c.screen) + ", " + std::to_string(c.width) + " x " +
                     std::to_string(c.height) + (c.keyed ? ", keyed" : ""));
        TempDir dir;
        picture::Picture sheet = blank(c.width * c.cells, c.height);
        std::mt19937 random(static_cast<unsigned>(c.screen * 100 + c.width));
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x)
                set_pixel(sheet, x, y,
                          c.keyed && random() % 3 == 0 ? key : colour_of(static_cast<int>(random() % c.colours)));
        write_png(sheet, dir / "sheet.png");
        std::vector<std::string> args = {"--screen=" + std::to_string(c.screen),
                                         "--cell=" + std::to_string(c.width) + "x" + std::to_string(c.height),
                                         "--count=" + std::to_string(c.cells), dir / "sheet.png", dir / "OUT"};
        if (c.keyed) args.insert(args.begin(), "--key=FF00FF");
        const Ran made = sprites(args);
        ASSERT_EQ(made.status, 0) << made.err;
        for (int f = 1; f <= c.files; ++f)
            ASSERT_TRUE(graflip::test::file_exists(dir / (c.files == 1 ? "OUT.BSV" : "OUT" + std::to_string(f) + ".BSV")));
        ASSERT_EQ(preview({dir / "OUT"}), 0);
        const graflip::test::StoredPng png = graflip::test::read_stored_png_file(dir / "OUT.png");
        ASSERT_EQ(png.fault, "");

        // Left to right, 4 pixels apart, as many across as the screen takes.
        const int screen_width = mode_for_screen(c.screen)->width;
        const int across = std::min(c.cells, (screen_width - 4) / (c.width + 4));
        ASSERT_EQ(png.width, 4 + across * (c.width + 4));
        ASSERT_EQ(png.height, 4 + (c.cells + across - 1) / across * (c.height + 4));
        int wrong = 0;
        for (int n = 0; n < c.cells; ++n)
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const uint8_t* want = sheet.pixel(n * c.width + x, y);
                    const uint8_t shown = png.at(4 + n % across * (c.width + 4) + x, 4 + n / across * (c.height + 4) + y);
                    const bool see_through = c.keyed && want[0] == 255 && want[1] == 0 && want[2] == 255;
                    const std::array<uint8_t, 3>& rgb = png.palette.at(shown);
                    wrong += see_through ? shown != 0 : level_of(want) != dac_of_rgb(rgb.data());
                }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace graflip::sprites::test
