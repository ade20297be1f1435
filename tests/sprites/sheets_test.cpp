// Several sheets in one set, on one palette, and colours kept: the
// sprites of each sheet in order, pixel for pixel; sheets of two sizes
// refused; a kept colour in its own entry, on a palette chosen or on the
// one graflip-import chose for a background and the sheet together.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "format/kept_entry.h"
#include "import/import.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;
using picture::Picture;

// A sheet of `cells` cells of 8 x 8 in a row: a black outline round
// colours of their own, the corners transparent.
Picture sheet_of(int cells, int hue)
{
    Picture p = blank(8 * cells, 8);
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < 8; ++y) {
            const int cx = x % 8;
            if ((cx == 0 || cx == 7) && (y == 0 || y == 7)) continue;
            const bool edge = cx == 0 || cx == 7 || y == 0 || y == 7;
            set_pixel(p, x, y, edge ? std::array<uint8_t, 4>{0, 0, 0, 255}
                                    : std::array<uint8_t, 4>{static_cast<uint8_t>(hue + 8 * cx),
                                                             static_cast<uint8_t>(40 * (x / 8) + 4 * y),
                                                             static_cast<uint8_t>(200 - hue), 255});
        }
    return p;
}

// Each sprite's entries, as the arrays under `base` hold them.
std::vector<std::vector<uint8_t>> entries_of(const ScreenMode& mode, const std::string& base, size_t count)
{
    std::string why;
    const std::vector<uint8_t> data = bsave_data(bytes_of(base + ".BSV"), why);
    const auto consts = consts_of(graflip::test::read_file(base + ".BAS"));
    std::vector<std::vector<uint8_t>> out;
    for (size_t n = 0; n < count; ++n)
        out.push_back(decode_array(mode, data, static_cast<size_t>(consts.at("SPR" + std::to_string(n)))).values);
    return out;
}

// The sprites' opaque pixels show their own colours; a kept colour's take
// its own entry (format/kept_entry.h), and no other pixel takes one that
// holds it.
std::string pixels_differ(const std::vector<Picture>& want, const std::vector<std::vector<uint8_t>>& got,
                          const std::vector<Dac>& palette, const std::vector<Dac>& kept)
{
    for (size_t n = 0; n < want.size(); ++n)
        for (size_t i = 0; i < got[n].size(); ++i) {
            const uint8_t* px = want[n].rgba.data() + 4 * i;
            const uint8_t e = got[n][i];
            const Dac own = level_of(px);
            const bool of_kept = std::find(kept.begin(), kept.end(), own) != kept.end();
            const bool shows_kept = std::find(kept.begin(), kept.end(), palette[e]) != kept.end();
            const bool ok = picture::transparent(px)
                                ? e == 0
                                : palette[e] == own && of_kept == shows_kept && (!of_kept || kept_entry(palette, own) == e);
            if (!ok) return "sprite " + std::to_string(n) + ", pixel " + std::to_string(i);
        }
    return {};
}

// The cells of a sheet of 8 x 8 cells in a row.
std::vector<Picture> cells_of(const Picture& sheet)
{
    std::vector<Picture> cells;
    for (int c = 0; c < sheet.width / 8; ++c) {
        Picture p = blank(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint8_t* s = sheet.pixel(8 * c + x, y);
                set_pixel(p, x, y, {s[0], s[1], s[2], s[3]});
            }
        cells.push_back(p);
    }
    return cells;
}

TEST(SpriteSheets, SeveralGiveTheirSpritesInOrderOnOnePalette)
{
    TempDir dir;
    const Picture hero = sheet_of(2, 20), enemy = sheet_of(1, 180);
    write_png(hero, dir / "hero.png");
    write_png(enemy, dir / "enemy.png");
    const Ran ran = sprites({"--screen=13", "--cell=8x8", "--keep=000000,FF00FF", dir / "hero.png", dir / "enemy.png",
                             dir / "S"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(has(ran.out, (dir / "hero.png") + " and " + (dir / "enemy.png") +
                                 ": 3 sprites of 8 x 8 with masks, 256 colours for SCREEN 13, exact\n"
                                 "  " + (dir / "hero.png") + ": sprites 0 to 1\n"
                                 "  " + (dir / "enemy.png") + ": sprite 2\n"))
        << ran.out;
    EXPECT_TRUE(has(ran.out, "S.plt: the palette, chosen for all the sheets, each weighing the same; kept exact: "
                             "0,0,0 of 63 in entry 1, 63,0,63 in entry 2\n"))
        << ran.out;
    std::vector<Picture> want = cells_of(hero);
    for (const Picture& p : cells_of(enemy)) want.push_back(p);
    const std::vector<Dac> kept{{0, 0, 0}, {63, 0, 63}};
    EXPECT_EQ(pixels_differ(want, entries_of(screen_13, dir / "S", 3), palette_of(dir / "S.plt"), kept), "");
    EXPECT_TRUE(has(graflip::test::read_file(dir / "S.BAS"), "the 3 sprites of hero.png and enemy.png, 8 x 8 pixels"));

    // Sprites of two sizes are no set: nothing is written.
    write_png(sheet_of(1, 90), dir / "wide.png");
    const Ran sizes = sprites({dir / "enemy.png", dir / "wide.png", dir / "hero.png", dir / "T"});
    EXPECT_EQ(sizes.status, 1);
    EXPECT_EQ(sizes.err, "graflip-sprites: " + (dir / "hero.png") +
                             ": its sprites are 16 x 8, those before them 8 x 8; the sprites of one set are of one size\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "T.BSV"));
}

// The outline that --palette=BG.plt moved to the nearest of the
// background's colours: imported with the background, it has an entry of
// its own, besides entry 0 (the see-through pixels' and the border's).
TEST(SpriteSheets, AKeptOutlineKeepsItsEntryOnTheBackgroundsPalette)
{
    TempDir dir;
    Picture bg = blank(32, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x)  // nearly black at the bottom
            set_pixel(bg, x, y, {static_cast<uint8_t>(8 * x), static_cast<uint8_t>(12 * y), 9, 255});
    write_png(bg, dir / "bg.png");
    const Picture sheet = sheet_of(2, 20);
    write_png(sheet, dir / "sheet.png");
    std::filesystem::create_directory(dir / "out");
    const std::vector<std::string> args{"graflip-import", "--screen=7", "--keep=000000", dir / "bg.png", dir / "sheet.png",
                                        dir / "out/"};
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    ASSERT_EQ(import::import_run(views, out, err).status, 0) << err.str();

    const Ran ran = sprites({"--cell=8x8", "--palette=" + (dir / "out/bg.PCX"), "--keep=000000", dir / "sheet.png",
                             dir / "S"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(has(ran.out, "-16 taken: " + (dir / "out/bg.PCX") + " has 16 colours\n")) << ran.out;
    const std::vector<Dac> palette = palette_of(dir / "S.plt");
    ASSERT_EQ(kept_entry(palette, {0, 0, 0}), 1u);
    const std::vector<std::vector<uint8_t>> got = entries_of(screen_12, dir / "S", 2);
    const std::vector<Picture> want = cells_of(sheet);
    for (size_t n = 0; n < 2; ++n)
        for (size_t i = 0; i < got[n].size(); ++i) {
            const uint8_t* px = want[n].rgba.data() + 4 * i;
            const bool outline = !picture::transparent(px) && level_of(px) == Dac{0, 0, 0};
            ASSERT_EQ(got[n][i] == 1, outline) << "sprite " << n << ", pixel " << i;
        }

    const Ran missing = sprites({"--cell=8x8", "--palette=" + (dir / "out/bg.PCX"), "--keep=FF00FF", dir / "sheet.png",
                                 dir / "S"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "graflip-sprites: " + (dir / "out/bg.PCX") + ": no entry holds 63,0,63 of 63, which --keep "
                           "keeps; keep only colours the palette holds, or leave the palette to be chosen\n");
}

TEST(SpriteCommandLine, SeveralSheetsAndColoursToKeep)
{
    TempDir dir;
    write_png(sheet_of(1, 20), dir / "a.png");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } wrong[] = {
        {{dir / "a.png", dir / "b.png", dir / "S"}, "b.png: no such file; with several names, every one but the last is a "
                                                    "sheet, and the last the output"},
        {{"--keep=00000", dir / "a.png", dir / "S"}, "--keep takes colours as RRGGBB in hexadecimal, a comma between them"},
        {{"--screen=2", "--keep=000000,FFFFFF", dir / "a.png", dir / "S"},
         "--keep gives 2 colours to keep; SCREEN 2 shows 2, and one at least is left for the other colours"},
    };
    for (const auto& c : wrong) {
        const Ran ran = sprites(c.args);
        EXPECT_EQ(ran.status, 2) << c.says;
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_TRUE(has(ran.err, "Try 'graflip-sprites --help' for more information.")) << ran.err;
    }
    // A palette given that names 2 colours: the screen chosen then holds them to it.
    graflip::test::write_file(dir / "TWO.plt", std::string("\x01\x00\x00\x00\x3f\x3f\x3f", 7));
    const Ran two = sprites({"--screen=11", "--palette=" + (dir / "TWO.plt"), "--keep=000000", dir / "a.png", dir / "S"});
    EXPECT_EQ(two.status, 0) << two.err;
}

}  // namespace
}  // namespace graflip::sprites::test
