// Whole runs of graflip-sprites, in-process, their files read back: the
// sprites pixel for pixel, the palette given or chosen, the end of the
// list, the split into several files, the names, the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "format/failure.h"
#include "sprites/cells.h"
#include "sprites/sprite_files.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;
using picture::Picture;

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Colour i (0 to 319), all of different 6-bit levels, with noise in the
// two low bits that the VGA drops.
std::array<uint8_t, 4> colour(int i, uint8_t alpha = 255)
{
    const int r = i & 63, g = (i >> 6) * 15, b = (i * 7) & 63;
    return {static_cast<uint8_t>(r << 2 | 1), static_cast<uint8_t>(g << 2 | 2), static_cast<uint8_t>(b << 2 | 3), alpha};
}

// A sheet of `cells` cells in rows of `across`, `gap` pixels of an unused
// colour between them, the cells after the last empty. The cells' opaque
// pixels take the first `colours` colours in turn; about a third of the
// pixels are transparent, among them the first and last columns in turn,
// and alpha 127 is transparent, 128 not.
Picture sheet_of(int w, int h, int across, int cells, int gap, int colours, unsigned seed)
{
    const int down = (cells + across - 1) / across;
    Picture p = blank(across * w + (across - 1) * gap, down * h + (down - 1) * gap);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) set_pixel(p, x, y, colour(colours + 1));
    std::mt19937 rng(seed);
    int next = 0;
    for (int c = 0; c < across * down; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = (c % across) * (w + gap) + x, sy = (c / across) * (h + gap) + y;
                const bool edge = (x == 0 || x == w - 1) && (y + c) % 2 == 0;
                if (c >= cells || edge || rng() % 3 == 0) {
                    set_pixel(p, sx, sy, {9, 9, 9, static_cast<uint8_t>(rng() % 2 ? 0 : 127)});
                    continue;
                }
                set_pixel(p, sx, sy, colour(next++ % colours, static_cast<uint8_t>(rng() % 2 ? 255 : 128)));
            }
    return p;
}

Picture cell_of(const Picture& sheet, int c, int w, int h, int across, int gap)
{
    Picture p = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = sheet.pixel((c % across) * (w + gap) + x, (c / across) * (h + gap) + y);
            set_pixel(p, x, y, {s[0], s[1], s[2], s[3]});
        }
    return p;
}

// Each of `want`'s sprites in the files under `base`: at the element of
// its CONST line, its pixels in their colours, 0 where transparent, and
// its mask set exactly there. Answers what is wrong, or nothing.
std::string sprites_differ(const ScreenMode& mode, const std::string& base, const std::vector<Picture>& want)
{
    std::string why;
    const std::vector<uint8_t> data = bsave_data(bytes_of(base + ".BSV"), why);
    if (data.empty()) return base + ".BSV: " + why;
    const std::vector<Dac> palette = palette_of(base + ".plt");
    if (palette.size() != static_cast<size_t>(mode.colours)) return "a palette of " + std::to_string(palette.size());
    const auto consts = consts_of(graflip::test::read_file(base + ".BAS"));
    const uint8_t all = mode.colours == 16 ? 15 : 255;
    size_t end = 0;
    for (size_t n = 0; n < want.size(); ++n) {
        const std::string name = "SPR" + std::to_string(n);
        if (!consts.count(name)) return "no CONST " + name;
        const Decoded sprite = decode_array(mode, data, static_cast<size_t>(consts.at(name)));
        const bool masked = consts.count(name + "M") != 0;
        const Decoded mask = masked ? decode_array(mode, data, static_cast<size_t>(consts.at(name + "M"))) : Decoded{};
        if (!sprite.fault.empty() || !mask.fault.empty()) return name + ": " + sprite.fault + mask.fault;
        // Back to back: each sprite where the one before ends, its mask behind it.
        if (static_cast<size_t>(consts.at(name)) * 2 != end) return name + " is not where the array before ends";
        end += sprite.bytes + mask.bytes;
        if (masked && static_cast<size_t>(consts.at(name + "M")) * 2 != end - mask.bytes) return name + "M is not behind it";
        if (sprite.width != want[n].width || sprite.height != want[n].height) return name + ": another size";
        for (int i = 0; i < sprite.width * sprite.height; ++i) {
            const uint8_t* px = want[n].rgba.data() + 4 * static_cast<size_t>(i);
            const bool clear = picture::transparent(px);
            const uint8_t v = sprite.values[static_cast<size_t>(i)];
            const bool ok = clear ? v == 0 && masked && mask.values[static_cast<size_t>(i)] == all
                                  : palette[v] == level_of(px) && (!masked || mask.values[static_cast<size_t>(i)] == 0);
            if (!ok) return name + ": pixel " + std::to_string(i % sprite.width) + ", " + std::to_string(i / sprite.width);
        }
    }
    if (end != data.size()) return "the data go on after the last sprite";
    return {};
}

TEST(SpriteRuns, ComeOutPixelForPixelWithTheirMasks)
{
    const struct {
        const char* option;
        const ScreenMode* mode;
        int w, h, across, cells, gap, colours;
    } cases[] = {
        {"-16", &screen_12, 7, 3, 4, 8, 0, 16},
        {"-16", &screen_12, 9, 4, 3, 5, 2, 16},   // the gap's colour would be a 17th
        {"-16", &screen_12, 17, 2, 2, 4, 1, 11},
        {"-256", &screen_13, 17, 5, 4, 6, 3, 256},
        {"-256", &screen_13, 7, 9, 5, 5, 0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        TempDir dir;
        const Picture sheet = sheet_of(c.w, c.h, c.across, c.cells, c.gap, c.colours, static_cast<unsigned>(c.w));
        write_png(sheet, dir / "sheet.png");
        const std::string cell = "--cell=" + std::to_string(c.w) + "x" + std::to_string(c.h);
        const Ran ran = sprites({c.option, cell, "--gap=" + std::to_string(c.gap), dir / "sheet.png", dir / "SHIPS"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        EXPECT_TRUE(has(ran.out, std::to_string(c.cells) + " sprites of " + std::to_string(c.w) + " x " +
                                     std::to_string(c.h) + " with masks")) << ran.out;
        EXPECT_TRUE(has(ran.out, "exact")) << ran.out;
        std::vector<Picture> want;
        for (int n = 0; n < c.cells; ++n) want.push_back(cell_of(sheet, n, c.w, c.h, c.across, c.gap));
        EXPECT_EQ(sprites_differ(*c.mode, dir / "SHIPS", want), "");
    }
}

TEST(SpriteRuns, NoMasksWithoutTransparencyAndTheKeyMakesIt)
{
    TempDir dir;
    Picture sheet = blank(6, 2);
    for (int x = 0; x < 6; ++x) {
        set_pixel(sheet, x, 0, colour(x));
        set_pixel(sheet, x, 1, x % 3 == 1 ? std::array<uint8_t, 4>{255, 0, 255, 255} : colour(x + 6));
    }
    write_png(sheet, dir / "sheet.png");
    const Ran plain = sprites({"-256", "--cell=3x2", dir / "sheet.png", dir / "A"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(has(plain.out, "2 sprites of 3 x 2, no masks")) << plain.out;
    EXPECT_EQ(sprites_differ(screen_13, dir / "A", {cell_of(sheet, 0, 3, 2, 2, 0), cell_of(sheet, 1, 3, 2, 2, 0)}), "");

    const Ran keyed = sprites({"-256", "--cell=3x2", "--key=#ff00FF", dir / "sheet.png", dir / "B"});
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    for (int x = 1; x < 6; x += 3) sheet.rgba[4 * static_cast<size_t>(6 + x) + 3] = 0;
    EXPECT_EQ(sprites_differ(screen_13, dir / "B", {cell_of(sheet, 0, 3, 2, 2, 0), cell_of(sheet, 1, 3, 2, 2, 0)}), "");

    const Ran missed = sprites({"-256", "--cell=3x2", "--key=FF00FE", dir / "sheet.png", dir / "C"});
    EXPECT_EQ(missed.status, 0);
    EXPECT_TRUE(has(missed.out, "no pixel of " + (dir / "sheet.png") + " has the colour of --key\n")) << missed.out;
    EXPECT_EQ(missed.err, "");
}

TEST(SpriteRuns, OnAGivenPaletteExactlyWhereTheColourIsInIt)
{
    TempDir dir;
    std::vector<uint8_t> plt{15};
    for (int e = 0; e < 16; ++e) {
        const int v = e == 9 ? 3 * 4 : e * 4;  // entry 9 the same colour as entry 3
        plt.insert(plt.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(63 - v)});
    }
    graflip::test::write_file(dir / "BG.plt", std::string(plt.begin(), plt.end()));
    const auto grey = [](int v) { return std::array<uint8_t, 4>{static_cast<uint8_t>(v << 2), static_cast<uint8_t>(v << 2),
                                                                 static_cast<uint8_t>((63 - v) << 2), 255}; };
    Picture sheet = blank(4, 2);
    set_pixel(sheet, 0, 0, grey(0));
    set_pixel(sheet, 1, 0, grey(12));   // entries 3 and 9: the first
    set_pixel(sheet, 2, 0, grey(60));
    set_pixel(sheet, 3, 0, grey(13));   // not in it: nearest is 12, entry 3
    set_pixel(sheet, 0, 1, grey(13));
    set_pixel(sheet, 1, 1, grey(1));    // nearest is 0
    write_png(sheet, dir / "sheet.png");

    const Ran ran = sprites({"--palette=" + (dir / "BG.plt"), dir / "sheet.png", dir / "S"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    // Notes come with the report on standard output: standard error is for refusals.
    EXPECT_TRUE(has(ran.out, "-16 taken: " + (dir / "BG.plt") + " has 16 colours\n")) << ran.out;
    EXPECT_TRUE(has(ran.out, "3 pixels of 2 colours not in " + (dir / "BG.plt") + " took the nearest of its colours\n"))
        << ran.out;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(bytes_of(dir / "S.plt"), plt);  // the palette the sprites are on
    std::string why;
    const Decoded d = decode_array(screen_12, bsave_data(bytes_of(dir / "S.BSV"), why), 0);
    EXPECT_EQ(d.values, (std::vector<uint8_t>{0, 3, 15, 3, 3, 0, 0, 0})) << why;

    const Ran wrong = sprites({"-256", "--palette=" + (dir / "BG.plt"), dir / "sheet.png", dir / "T"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(has(wrong.err, "BG.plt has 16 colours; -256 needs 256")) << wrong.err;
}

TEST(SpriteRuns, AnEmptyCellEndsThemUnlessCounted)
{
    TempDir dir;
    // Cells 1 and 3 hold a pixel, 2 is empty, 4 too.
    Picture sheet = blank(8, 2);
    set_pixel(sheet, 0, 0, colour(1));
    set_pixel(sheet, 5, 1, colour(2));
    write_png(sheet, dir / "sheet.png");
    const std::string s = dir / "sheet.png";

    const Ran ended = sprites({"-16", "--cell=2x2", s, dir / "A"});
    ASSERT_EQ(ended.status, 0) << ended.err;
    EXPECT_TRUE(has(ended.out, "1 sprite of 2 x 2 with masks")) << ended.out;
    EXPECT_TRUE(has(ended.out, "cell 2 of 4 is all transparent and ends the sprites; 1 cell after it that "
                               "holds pixels is left out")) << ended.out;

    const Ran counted = sprites({"-16", "--cell=2x2", "--count=4", s, dir / "B"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.err, "");
    std::vector<Picture> want;
    for (int c = 0; c < 4; ++c) want.push_back(cell_of(sheet, c, 2, 2, 4, 0));
    EXPECT_EQ(sprites_differ(screen_12, dir / "B", want), "");

    const Ran too_many = sprites({"-16", "--cell=2x2", "--count=5", s, dir / "C"});
    EXPECT_EQ(too_many.status, 1);
    EXPECT_TRUE(has(too_many.err, "the sheet holds 4 cells of 2 x 2, fewer than --count=5")) << too_many.err;

    Picture empty = blank(4, 2);
    set_pixel(empty, 3, 1, colour(1));
    write_png(empty, dir / "empty.png");
    const Ran nothing = sprites({"-16", "--cell=2x1", dir / "empty.png", dir / "F"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_TRUE(has(nothing.err, "the first cell is all transparent: no sprite to make")) << nothing.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "F.BSV"));
}

TEST(SpriteRuns, CellsThatDoNotDivideTheSheetAreRefused)
{
    const struct {
        int w, h;
        const char* options;
        const char* says;
    } cases[] = {
        {100, 64, "--cell=24x16", "the sheet is 100 x 64 pixels, not a whole number of 24 x 16 cells: "
                                  "across, 4 cells take 96 pixels and 5 take 120"},
        {50, 17, "--cell=16x16", "not a whole number of 16 x 16 cells: across, 3 cells take 48 pixels and 4 take 64; "
                                 "down, 1 cell takes 16 pixels and 2 take 32"},
        {52, 16, "--cell=16x16 --gap=3", "16 x 16 cells 3 pixels apart: across, 2 cells take 35 pixels and 3 take 54"},
        {10, 10, "--cell=12x8", "across, one cell takes 12 pixels; down, 1 cell takes 8 pixels and 2 take 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        TempDir dir;
        write_png(blank(c.w, c.h), dir / "sheet.png");
        std::vector<std::string> args{"-16"};
        std::istringstream options(c.options);
        for (std::string o; options >> o;) args.push_back(o);
        args.insert(args.end(), {dir / "sheet.png", dir / "S"});
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(has(ran.err, "graflip-sprites: " + (dir / "sheet.png") + ": ")) << ran.err;
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_EQ(graflip::test::files_in(dir.path()), std::vector<std::string>{"sheet.png"});
    }
}

TEST(SpriteRuns, SplitIntoFilesOfAtMost65534Bytes)
{
    TempDir dir;
    // 7 opaque sprites of 100 x 100 for SCREEN 13: 10004 bytes each, 6 to a file.
    Picture sheet = blank(700, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 700; ++x) set_pixel(sheet, x, y, colour((x / 100) * 3 + (y % 3)));
    write_png(sheet, dir / "sheet.png");
    const Ran ran = sprites({"-256", "--cell=100x100", dir / "sheet.png", dir / "SPACESHP.BSV"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(graflip::test::files_in(dir.path()),
              (std::vector<std::string>{"SPACESH1.BSV", "SPACESH2.BSV", "SPACESHP.BAS", "SPACESHP.plt", "sheet.png"}));
    EXPECT_EQ(graflip::test::file_size(dir / "SPACESH1.BSV"), 7 + 60024);
    EXPECT_EQ(graflip::test::file_size(dir / "SPACESH2.BSV"), 7 + 10004);
    EXPECT_TRUE(has(ran.out, "SPACESH2.BSV: 10004 bytes of arrays, sprite 6 (DIM SPRITES2%(0 TO 5001))")) << ran.out;

    const std::string bas = graflip::test::read_file(dir / "SPACESHP.BAS");
    EXPECT_TRUE(has(bas, "CONST SPR5 = 25010                      ' in SPRITES1%()\r\n"
                         "CONST SPR6 = 0                          ' in SPRITES2%()\r\n")) << bas;
    EXPECT_TRUE(has(bas, "DIM SPRITES2%(0 TO 5001)                ' SPACESH2.BSV, 10004 bytes\r\n"
                         "DEF SEG = VARSEG(SPRITES2%(0))\r\n"
                         "BLOAD \"SPACESH2.BSV\", VARPTR(SPRITES2%(0))\r\n"
                         "DEF SEG\r\n")) << bas;
    std::string why;
    const std::vector<uint8_t> second = bsave_data(bytes_of(dir / "SPACESH2.BSV"), why);
    const Decoded last = decode_array(screen_13, second, 0);
    EXPECT_EQ(last.width, 100);
    EXPECT_EQ(palette_of(dir / "SPACESHP.plt")[last.values[101]], level_of(sheet.pixel(601, 1)));
}

TEST(SpriteRuns, TooLargeForTheScreenOrForBload)
{
    const struct {
        std::vector<std::string> options;
        int w, h;
        bool masked;  // a transparent pixel in the corner
        const char* says;
    } cases[] = {
        {{"-256", "--cell=321x10"}, 321, 10, false, "a sprite of 321 x 10 is larger than SCREEN 13's 320 x 200"},
        {{"-16", "--cell=8x481"}, 8, 481, false, "a sprite of 8 x 481 is larger than SCREEN 12's 640 x 480"},
        {{"-256", "--cell=200x200"}, 200, 200, true,
         "a sprite of 200 x 200 and its mask take 80008 bytes, more than the 65534 that one BLOAD loads"},
        {{"-256", "--cell=320x200"}, 3200, 200, false,
         "the sprites take 640040 bytes, more than 9 files of 65534 bytes hold"},
        // 5 files would hold them, but the example program counts them in INTEGERs.
        {{"-16", "--cell=1x1"}, 256, 128, false,
         "the sheet gives 32768 sprites, more than the 32767 that a QBasic INTEGER can number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        TempDir dir;
        Picture sheet = blank(c.w, c.h);
        for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;  // opaque black
        if (c.masked) sheet.rgba[3] = 0;
        write_png(sheet, dir / "sheet.png");
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {dir / "sheet.png", dir / "S"});
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_EQ(graflip::test::files_in(dir.path()), std::vector<std::string>{"sheet.png"});
    }
}

TEST(SpriteRuns, WhatTheSpritesCostIsReckonedBeforeACellIsCopied)
{
    // A sheet of 2048 x 2048 opaque pixels in cells of 1 x 1: four million
    // sprites, refused before one of them is copied out of the sheet.
    TempDir dir;
    Picture sheet = blank(2048, 2048);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;
    write_png(sheet, dir / "sheet.png");
    sheet = {};
    for (const char* screen : {"-16", "-256", ""}) {
        SCOPED_TRACE(screen);
        std::vector<std::string> args = {"--cell=1x1", dir / "sheet.png", dir / "S"};
        if (*screen) args.insert(args.begin(), screen);
        const size_t copied_before = cells_copied();
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.err, "graflip-sprites: " + (dir / "sheet.png") +
                               ": the sheet gives 4194304 sprites, more than the 32767 that a QBasic INTEGER can "
                               "number; take fewer with --count=N, or larger cells\n");
        EXPECT_EQ(cells_copied(), copied_before);
    }
}

TEST(SpriteFiles, AtMost32767Sprites)
{
    EXPECT_EQ(set_size_fault(8, 0, 32767, 1, 1), "");
    EXPECT_NE(set_size_fault(8, 0, 32768, 1, 1), "");
}

TEST(SpriteNames, RefusedAsGraflipRefusesThem)
{
    const struct {
        const char* output;
        const char* says;
    } cases[] = {
        {"my ship", "my ship: ' ' cannot be in an output name, which QBasic and DOS must read"},
        {"caf\xC3\xA9", "the byte 0xC3 (not ASCII) cannot be in an output name"},
        {"a\tb", "a control character (0x09) cannot be in an output name"},
        {"a+b.bsv", "'+' cannot be in an output name"},
        {".BSV", "the output name is empty once cut at its first '.'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        TempDir dir;
        graflip::test::InFolder in(dir.path());
        // The name is refused before the sheet, which is not there, is read.
        const Ran ran = sprites({"no-such-sheet.png", c.output});
        EXPECT_EQ(ran.status, 2);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_TRUE(graflip::test::files_in(dir.path()).empty());
    }
}

TEST(SpriteNames, CutAsGraflipCutsThemAndAFolderTakesTheSheetsName)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    Picture sheet = blank(2, 2);
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ships.png");
    const struct {
        std::string output, written;
    } cases[] = {
        {dir / "SPACESHIPS", dir / "SPACESHI"},
        {dir / "fleet.old.bsv", dir / "fleet"},
        {dir / "out/", dir / "out/ships"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Ran ran = sprites({dir / "ships.png", c.output});
        EXPECT_EQ(ran.status, 0) << ran.err;
        for (const char* ext : {".BSV", ".plt", ".BAS"}) EXPECT_TRUE(std::filesystem::exists(c.written + ext)) << ext;
    }
    // The program names its files as they are beside it, without the folder.
    const std::string bas = graflip::test::read_file(dir / "out/ships.BAS");
    EXPECT_TRUE(has(bas, "SHELL \"hueup ships.plt\"")) << bas;
    EXPECT_TRUE(has(bas, "BLOAD \"ships.BSV\", VARPTR(SPRITES%(0))")) << bas;
}

TEST(SpriteFiles, AllOrNone)
{
    TempDir dir;
    Picture sheet = blank(2, 2);
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ships.png");
    graflip::test::write_file(dir / "S.BSV", "an older file");
    std::filesystem::create_directory(dir / "S.BAS");
    const Ran ran = sprites({dir / "ships.png", dir / "S"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(has(ran.err, "graflip-sprites: " + (dir / "S.BAS") + ": cannot create")) << ran.err;
    EXPECT_EQ(graflip::test::read_file(dir / "S.BSV"), "an older file");
    EXPECT_EQ(graflip::test::files_in(dir.path()), (std::vector<std::string>{"S.BAS", "S.BSV", "ships.png"}));

    std::filesystem::remove(dir / "S.BAS");
    EXPECT_EQ(sprites({dir / "ships.png", dir / "S"}).status, 0);
    EXPECT_NE(graflip::test::read_file(dir / "S.BSV"), "an older file");
}

TEST(SpriteProgram, ConstLinesFirstThenTheScreenThePaletteAndEachSprite)
{
    TempDir dir;
    Picture sheet = blank(6, 3);
    for (int x = 0; x < 6; ++x) set_pixel(sheet, x, 1, colour(x));
    write_png(sheet, dir / "ships.png");
    ASSERT_EQ(sprites({"-256", "--cell=3x3", dir / "ships.png", dir / "SHIPS"}).status, 0);
    const std::string bas = graflip::test::read_file(dir / "SHIPS.BAS");
    // 3 x 3 bytes and 4 of header: 14 bytes, 7 elements, and its mask.
    EXPECT_EQ(bas.rfind("CONST SPR0 = 0, SPR0M = 7               ' in SPRITES%()\r\n"
                        "CONST SPR1 = 14, SPR1M = 21             ' in SPRITES%()\r\n"
                        "CONST SPRW = 3, SPRH = 3, SPRN = 2      ' width, height, number of sprites\r\n", 0), 0u)
        << bas;
    const std::vector<std::string> in_order{
        "SCREEN 13\r\n", "SHELL \"hueup SHIPS.plt\"", "DIM SPRITES%(0 TO 27)", "DEF SEG = VARSEG(SPRITES%(0))\r\n",
        "BLOAD \"SHIPS.BSV\", VARPTR(SPRITES%(0))\r\n", "DEF SEG\r\n", "FOR n = 0 TO 1\r\n",
        "  e = n * 14\r\n  PUT (x, y), SPRITES%(e + 7), AND\r\n  PUT (x, y), SPRITES%(e), OR\r\nNEXT n\r\n"};
    size_t at = 0;
    for (const std::string& part : in_order) {
        const size_t found = bas.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " after " << at;
        if (found != std::string::npos) at = found + part.size();
    }
    for (size_t i = 0; i < bas.size(); ++i)
        if (bas[i] == '\n') {
            EXPECT_EQ(bas[i - 1], '\r') << "a bare line feed at " << i;
        }
    EXPECT_EQ(bas.substr(bas.size() - 8), "RETURN\r\n");
}

TEST(SpriteCommandLine, UsageErrorsHelpAndVersion)
{
    const std::vector<std::vector<std::string>> wrong{
        {},
        {"sheet.png"},
        {"a", "b", "c"},
        {"-16", "-256", "a", "b"},
        {"--cell=0x5", "a", "b"},
        {"--cell=16", "a", "b"},
        {"--cell=16x", "a", "b"},
        {"--gap=2", "a", "b"},
        {"--cell=8x8", "--gap=-1", "a", "b"},
        {"--cell=8x8", "--count=0", "a", "b"},
        {"--key=FF00F", "a", "b"},
        {"--palette=", "a", "b"},
        {"--dither", "a", "b"},
        {"--help", "a", "b"},
        {"a", "b", "--version"},
    };
    for (const auto& args : wrong) {
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(has(ran.err, "Try 'graflip-sprites --help' for more information.")) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
    const Ran help = sprites({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: graflip-sprites [-16 | -256] [--cell=WxH] [OPTION]... [--] SHEET OUTPUT\n", 0), 0u);
    EXPECT_EQ(sprites({"-h"}).out, help.out);
    const Ran version = sprites({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("graflip-sprites (GRAFLIP) ", 0), 0u);

    // "--" ends the options: a sheet whose name begins with '-'.
    TempDir dir;
    graflip::test::InFolder in(dir.path());
    Picture sheet = blank(1, 1);
    set_pixel(sheet, 0, 0, colour(3));
    write_png(sheet, "-sheet.png");
    const Ran dashed = sprites({"--", "-sheet.png", "S"});
    EXPECT_EQ(dashed.status, 0) << dashed.err;
}

}  // namespace
}  // namespace graflip::sprites::test
