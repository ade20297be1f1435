// Whole runs of graflip-sprites, in-process, their files read back: the
// sprites pixel for pixel, the palette given or chosen, the end of the
// list, the split into several files, the names, the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/closed_output.h"
#include "sprites/sprites.h"
#include "format/fault.h"
#include "format/vga_palette.h"
#include "picture/read_picture.h"
#include "sprites/cells.h"
#include "sprites/sprite_files.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;
using picture::Picture;

// Colour i (0 to 319), all of different 6-bit levels, with noise in the
// two low bits that the VGA drops.
std::array<uint8_t, 4> colour(int i, uint8_t alpha = 255)
{
    // Six bits of i go to red and the bits above them to green, 15 levels a step, so red and green
    // alone give i back and no two colours from 0 to 319 share a level. Colour 70 has levels 6, 15
    // and 42, and bytes 25, 62 and 171 with the noise. From 320 on, green would be 75, past the 63
    // that six bits hold.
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
    // Rounded up, so that a last row only partly filled still gets its full height: 5 cells in
    // rows of 3 make 2 rows, and the sixth place is filled as an empty cell below.
    const int down = (cells + across - 1) / across;
    // Gaps lie between cells only, not round the sheet: cells of 9 x 4 in 2 rows of 3 with a gap
    // of 2 give 3 * 9 + 2 * 2 = 31 by 2 * 4 + 2 = 10 pixels.
    Picture p = blank(across * w + (across - 1) * gap, down * h + (down - 1) * gap);
    // The whole sheet is filled first and the cells drawn over it, which leaves this colour in the
    // gaps alone. The cells use colours 0 to `colours` - 1, so a pixel taken from a gap by mistake
    // shows up as a colour that no cell has.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) set_pixel(p, x, y, colour(colours + 1));
    // The standard fixes what mt19937 gives for a seed, so a case that fails has the same sheet in
    // every run. Adding, dropping or reordering a draw below changes every sheet.
    std::mt19937 rng(seed);
    // Counts opaque pixels only and runs on from one cell to the next, so that a sheet goes
    // through its colours even where one cell is too small to. The 256 colour case has 6 cells of
    // 17 x 5, 510 pixels, of which about 320 come out opaque.
    int next = 0;
    for (int c = 0; c < across * down; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The pitch from cell to cell is the cell and one gap. With 9 x 4 cells, 3 across
                // and a gap of 2, cell 4 is in column 1 of row 1 and starts at 11, 6.
                const int sx = (c % across) * (w + gap) + x, sy = (c / across) * (h + gap) + y;
                // In every other row both outer columns are clear, and the cell's number shifts
                // which rows, so neighbouring cells differ. This puts transparency at the first
                // and last bit of a sprite's rows, where packing pixels into bytes is easiest to
                // get wrong.
                const bool edge = (x == 0 || x == w - 1) && (y + c) % 2 == 0;
                // The random draw comes last and is skipped where one of the first two conditions
                // already holds. Places from `cells` on are thus wholly transparent, which is what
                // ends the list in runs without --count.
                if (c >= cells || edge || rng() % 3 == 0) {
                    // Level 2 in green is none of the levels 0, 15, 30, 45 and 60 that colour()
                    // gives, so the colour under a transparent pixel is one that no opaque pixel
                    // has. Were it counted, a sheet of 16 colours would need 17 and would no
                    // longer come out exact.
                    set_pixel(p, sx, sy, {9, 9, 9, static_cast<uint8_t>(rng() % 2 ? 0 : 127)});
                    continue;
                }
                set_pixel(p, sx, sy, colour(next++ % colours, static_cast<uint8_t>(rng() % 2 ? 255 : 128)));
            }
    return p;
}

// Cuts cell c, counted from 0 row by row, out of the sheet as the sprite that a run should make of
// it. It must place cells by the same pitch as sheet_of; a sheet drawn by hand is read with its
// own number of cells across and gap 0.
Picture cell_of(const Picture& sheet, int c, int w, int h, int across, int gap)
{
    // Alpha is copied as it is, 127 and 128 included, since sprites_differ decides from it which
    // pixels have to be masked.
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
    // Takes the reason from bsave_data when it gives no data. Returning here also keeps the
    // decoding below from starting on an empty file.
    std::string why;
    const std::vector<uint8_t> data = bsave_data(bytes_of(base + ".BSV"), why);
    if (data.empty()) return base + ".BSV: " + why;
    const std::vector<Dac> palette = palette_of(base + ".plt");
    // The palette must have the screen's full number of entries even if the sheet uses fewer, as
    // with 11 colours on SCREEN 12. The check also comes before pixel values are used as indices
    // into the palette.
    if (palette.size() != static_cast<size_t>(mode.colours)) return "a palette of " + std::to_string(palette.size());
    const auto consts = consts_of(graflip::test::read_file(base + ".BAS"));
    const auto all = static_cast<uint8_t>(mode.colours - 1);  // every bit of a pixel
    // The byte in the data where the next array has to start. It grows by what each decoded array
    // takes up, so gaps, overlaps and a wrong order all show.
    size_t end = 0;
    for (size_t n = 0; n < want.size(); ++n) {
        const std::string name = "SPR" + std::to_string(n);
        if (!consts.count(name)) return "no CONST " + name;
        // The CONST values count INTEGER elements of two bytes, while `end` and the data's size
        // are in bytes; hence the doubling in the comparisons below.
        const Decoded sprite = decode_array(mode, data, static_cast<size_t>(consts.at(name)));
        // A sprite without an M constant is taken to have no mask, and the empty Decoded must then
        // add nothing to `end`. Whether the sprite should have had one is settled by its pixels
        // below.
        const bool masked = consts.count(name + "M") != 0;
        const Decoded mask = masked ? decode_array(mode, data, static_cast<size_t>(consts.at(name + "M"))) : Decoded{};
        // Faults are looked at before sizes and values, because an array that did not decode has
        // no pixels to compare.
        if (!sprite.fault.empty() || !mask.fault.empty()) return name + ": " + sprite.fault + mask.fault;
        // Back to back: each sprite where the one before ends, its mask behind it.
        if (static_cast<size_t>(consts.at(name)) * 2 != end) return name + " is not where the array before ends";
        // Both are added at once, so the mask's own start is `end` less the mask's bytes. In
        // SCREEN 13 a 3 x 3 sprite and its mask take 14 bytes each: the mask is at byte 14,
        // element 7, and the next sprite at byte 28, element 14.
        end += sprite.bytes + mask.bytes;
        if (masked && static_cast<size_t>(consts.at(name + "M")) * 2 != end - mask.bytes) return name + "M is not behind it";
        // This has to come before the loop, which steps through the wanted picture by the decoded
        // sprite's width and height and would run past its end if the file's sprite were larger.
        if (sprite.width != want[n].width || sprite.height != want[n].height) return name + ": another size";
        for (int i = 0; i < sprite.width * sprite.height; ++i) {
            const uint8_t* px = want[n].rgba.data() + 4 * static_cast<size_t>(i);
            const bool clear = picture::transparent(px);
            const uint8_t v = sprite.values[static_cast<size_t>(i)];
            // These are the values that PUT with AND, then OR, relies on. With 5 on the screen, a
            // clear pixel gives 5 AND 15 = 5, then 5 OR 0 = 5; an opaque one of colour 12 gives 5
            // AND 0 = 0, then 0 OR 12 = 12. A clear pixel in a sprite without a mask therefore
            // counts as wrong. Opaque colours are compared by their 6-bit levels, so the noise in
            // the low bits does not matter.
            const bool ok = clear ? v == 0 && masked && mask.values[static_cast<size_t>(i)] == all
                                  : palette[v] == level_of(px) && (!masked || mask.values[static_cast<size_t>(i)] == 0);
            if (!ok) return name + ": pixel " + std::to_string(i % sprite.width) + ", " + std::to_string(i / sprite.width);
        }
    }
    // Catches sprites beyond those wanted, such as one made of an empty cell at the end of the
    // sheet.
    if (end != data.size()) return "the data go on after the last sprite";
    return {};
}

// Each case draws a sheet, runs the program on it, and compares the files with cells cut from that
// same sheet, so the expected pixels never pass through the program's own code.
TEST(SpriteRuns, ComeOutPixelForPixelWithTheirMasks)
{
    // Widths of 7, 9 and 17 leave the last byte of a row partly filled wherever pixels share
    // bytes: with one bit a pixel, 17 pixels take 3 bytes and use one bit of the third. In SCREEN
    // 13, 17 x 5 and 7 x 9 pixels are 85 and 63 bytes, odd numbers, which tests the filling up to
    // whole INTEGERs.
    const struct {
        const char* option;
        const ScreenMode* mode;
        int w, h, across, cells, gap, colours;
        const char* report;  // what the report says of the screen
    } cases[] = {
        {"-16", &screen_12, 7, 3, 4, 8, 0, 16, "16 colours for SCREEN 12 (7, 8, 9), exact"},
        {"-16", &screen_12, 9, 4, 3, 5, 2, 16, ""},   // the gap's colour would be a 17th
        {"--screen=12", &screen_12, 17, 2, 2, 4, 1, 11, ""},
        {"-256", &screen_13, 17, 5, 4, 6, 3, 256, "256 colours for SCREEN 13, exact"},
        {"--screen=13", &screen_13, 7, 9, 5, 5, 0, 200, ""},
        {"--screen=1", &screen_1, 7, 3, 4, 8, 0, 4, "4 colours for SCREEN 1, exact"},
        {"--screen=1", &screen_1, 17, 2, 2, 4, 1, 3, ""},
        {"--screen=2", &screen_2, 9, 4, 3, 5, 2, 2, "2 colours for SCREEN 2 (11), exact"},
        {"--screen=11", &screen_11, 17, 2, 2, 4, 1, 2, "2 colours for SCREEN 11 (2), exact"},
        {"--screen=7", &screen_7, 9, 4, 3, 5, 2, 16, "16 colours for SCREEN 7 (8, 9, 12), exact"},
        {"--screen=9", &screen_9, 7, 3, 4, 8, 0, 12, "16 colours for SCREEN 9 (7, 8, 12), exact"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        TempDir dir;
        // Seeded with the cell's width, so each case's sheet stays the same from run to run.
        const Picture sheet = sheet_of(c.w, c.h, c.across, c.cells, c.gap, c.colours, static_cast<unsigned>(c.w));
        write_png(sheet, dir / "sheet.png");
        const std::string cell = "--cell=" + std::to_string(c.w) + "x" + std::to_string(c.h);
        const Ran ran = sprites({c.option, cell, "--gap=" + std::to_string(c.gap), dir / "sheet.png", dir / "SHIPS"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        // The count is of sprites, not of places on the sheet: 5 cells in rows of 3 leave a sixth
        // place, empty, which must not be counted.
        EXPECT_TRUE(has(ran.out, std::to_string(c.cells) + " sprites of " + std::to_string(c.w) + " x " +
                                     std::to_string(c.h) + " with masks")) << ran.out;
        EXPECT_TRUE(has(ran.out, "exact")) << ran.out;
        EXPECT_TRUE(has(ran.out, c.report)) << ran.out;
        std::vector<Picture> want;
        // Only the first c.cells cells are expected. An empty one after them would make the data
        // longer, and sprites_differ reports that.
        for (int n = 0; n < c.cells; ++n) want.push_back(cell_of(sheet, n, c.w, c.h, c.across, c.gap));
        EXPECT_EQ(sprites_differ(*c.mode, dir / "SHIPS", want), "");
    }
}

// The same sheet is run without a key, with the right key and with one that matches nothing. It is
// opaque throughout, so transparency can come from --key alone.
TEST(SpriteRuns, NoMasksWithoutTransparencyAndTheKeyMakesIt)
{
    TempDir dir;
    Picture sheet = blank(6, 2);
    for (int x = 0; x < 6; ++x) {
        set_pixel(sheet, x, 0, colour(x));
        set_pixel(sheet, x, 1, x % 3 == 1 ? std::array<uint8_t, 4>{255, 0, 255, 255} : colour(x + 6));
    }
    write_png(sheet, dir / "sheet.png");
    // Without --key, the full magenta of columns 1 and 4 is a colour like the others and must come
    // out as one.
    const Ran plain = sprites({"-256", "--cell=3x2", dir / "sheet.png", dir / "A"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(has(plain.out, "2 sprites of 3 x 2, no masks")) << plain.out;
    EXPECT_EQ(sprites_differ(screen_13, dir / "A", {cell_of(sheet, 0, 3, 2, 2, 0), cell_of(sheet, 1, 3, 2, 2, 0)}), "");

    // The key may have a '#' before it and mix capitals with small letters.
    const Ran keyed = sprites({"-256", "--cell=3x2", "--key=#ff00FF", dir / "sheet.png", dir / "B"});
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    // The expected sheet is changed only now, after the file was written and run, so the program
    // saw these pixels opaque and had to clear them by the key. With 6 pixels a row, 6 + x is row
    // 1: pixels 7 and 10, the middle of each cell's second row.
    for (int x = 1; x < 6; x += 3) sheet.rgba[4 * static_cast<size_t>(6 + x) + 3] = 0;
    EXPECT_EQ(sprites_differ(screen_13, dir / "B", {cell_of(sheet, 0, 3, 2, 2, 0), cell_of(sheet, 1, 3, 2, 2, 0)}), "");

    // FE and FF have the same 6-bit level, 63, so this key would match if levels were compared: it
    // must match on all 8 bits. A key that is not found is only noted, and the run still succeeds.
    const Ran missed = sprites({"-256", "--cell=3x2", "--key=FF00FE", dir / "sheet.png", dir / "C"});
    EXPECT_EQ(missed.status, 0);
    EXPECT_TRUE(has(missed.out, "no pixel of " + (dir / "sheet.png") + " has the colour of --key\n")) << missed.out;
    EXPECT_EQ(missed.err, "");
}

// Runs a sheet on a palette that has some of its colours, one of them twice, and lacks others, and
// checks the entry chosen for each pixel.
TEST(SpriteRuns, OnAGivenPaletteExactlyWhereTheColourIsInIt)
{
    TempDir dir;
    // A palette file starts with its number of entries less one, here 15, then has three bytes of
    // 0 to 63 for each entry: 49 bytes in all.
    std::vector<uint8_t> plt{15};
    for (int e = 0; e < 16; ++e) {
        const int v = e == 9 ? 3 * 4 : e * 4;  // entry 9 the same colour as entry 3
        plt.insert(plt.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(63 - v)});
    }
    graflip::test::write_file(dir / "BG.plt", std::string(plt.begin(), plt.end()));
    // Makes the sheet's 8-bit colour from the same levels as an entry, so grey(12) is exactly
    // entry 3 and grey(13) lies between entries 3 and 4.
    const auto grey = [](int v) { return std::array<uint8_t, 4>{static_cast<uint8_t>(v << 2), static_cast<uint8_t>(v << 2),
                                                                 static_cast<uint8_t>((63 - v) << 2), 255}; };
    // The last two pixels of row 1 are left as blank() made them, transparent. They must come out
    // as 0 and stay out of the count of colours not in the palette.
    Picture sheet = blank(4, 2);
    set_pixel(sheet, 0, 0, grey(0));
    set_pixel(sheet, 1, 0, grey(12));   // entries 3 and 9: the first
    set_pixel(sheet, 2, 0, grey(60));
    set_pixel(sheet, 3, 0, grey(13));   // not in it: nearest is 12, entry 3
    set_pixel(sheet, 0, 1, grey(13));
    set_pixel(sheet, 1, 1, grey(1));    // nearest is 0
    write_png(sheet, dir / "sheet.png");

    // Neither a screen nor a cell size is given: the palette's 16 entries decide the screen, and
    // the whole sheet is one sprite of 4 x 2.
    const Ran ran = sprites({"--palette=" + (dir / "BG.plt"), dir / "sheet.png", dir / "S"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    // Notes come with the report on standard output: standard error is for refusals.
    EXPECT_TRUE(has(ran.out, "-16 taken: " + (dir / "BG.plt") + " has 16 colours\n")) << ran.out;
    // The three pixels are the two of grey(13) and the one of grey(1). Level 13 is 1 from entry 3
    // in each channel and 3 from entry 4.
    EXPECT_TRUE(has(ran.out, "3 pixels of 2 colours not in " + (dir / "BG.plt") + " took the nearest of its colours\n"))
        << ran.out;
    EXPECT_EQ(ran.err, "");
    // The palette is written back whole and in its order, with the repeated entry 9 and the
    // entries no pixel uses, so that a program already on this palette keeps its numbers.
    EXPECT_EQ(bytes_of(dir / "S.plt"), plt);  // the palette the sprites are on
    std::string why;
    const Decoded d = decode_array(screen_12, bsave_data(bytes_of(dir / "S.BSV"), why), 0);
    // Row by row: levels 0, 12 and 60 are entries 0, 3 and 15, and 13 goes to 3; then 13 to 3, 1
    // to 0, and the two transparent pixels are 0.
    EXPECT_EQ(d.values, (std::vector<uint8_t>{0, 3, 15, 3, 3, 0, 0, 0})) << why;

    // The screen asked for and the palette disagree. That shows only once the file is read, and
    // the status is 1, not the 2 of a usage error.
    const Ran wrong = sprites({"-256", "--palette=" + (dir / "BG.plt"), dir / "sheet.png", dir / "T"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(has(wrong.err, "BG.plt has 16 colours; -256 needs 256")) << wrong.err;
}

// A palette of 2 colours is SCREEN 2's or 11's: without --screen the run
// is refused before a cell is copied; one of 4 is SCREEN 1's.
TEST(SpriteRuns, APaletteOfTwoOrFourColoursAndTheScreen)
{
    // The palettes and sheets are made once, and each run writes under a name of its own, so the
    // list of files after the two refusals shows whether either left something behind.
    TempDir dir;
    // The length is given because the data hold zero bytes, at the first of which a plain C string
    // would end: 1 + 2 * 3 = 7 bytes here, and 1 + 4 * 3 = 13 below.
    graflip::test::write_file(dir / "TWO.plt", std::string("\x01\x00\x00\x00\x3f\x3f\x3f", 7));
    graflip::test::write_file(dir / "FOUR.plt", std::string("\x03\x00\x00\x00\x00\x2a\x2a\x2a\x00\x2a\x2a\x2a\x2a", 13));
    Picture sheet = blank(4, 2);  // in black and white
    set_pixel(sheet, 0, 0, {255, 255, 255, 255});
    set_pixel(sheet, 1, 0, {0, 0, 0, 255});
    set_pixel(sheet, 2, 1, {255, 255, 255, 255});
    write_png(sheet, dir / "sheet.png");
    Picture cga_sheet = blank(4, 2);  // in cyan, magenta and light grey
    // 168 is level 42 shifted up by two bits, so these pixels match the palette's 2A entries
    // exactly and the run can report them as exact.
    set_pixel(cga_sheet, 0, 0, {168, 168, 168, 255});
    set_pixel(cga_sheet, 1, 0, {0, 168, 168, 255});
    set_pixel(cga_sheet, 2, 1, {168, 0, 168, 255});
    write_png(cga_sheet, dir / "cga.png");
    const std::string s = dir / "sheet.png";
    const std::string two = "--palette=" + (dir / "TWO.plt"), four = "--palette=" + (dir / "FOUR.plt");

    // The counter runs on through the whole process, so what counts is that it has not moved since
    // this point, not its value.
    const size_t copied_before = cells_copied();
    const Ran unnamed = sprites({two, "--cell=2x2", s, dir / "A"});
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, "graflip-sprites: " + (dir / "TWO.plt") +
                               " has 2 colours, for SCREEN 2 or 11: give --screen=2 or --screen=11\n");
    EXPECT_EQ(cells_copied(), copied_before);
    const Ran wrong = sprites({"--screen=1", two, "--cell=2x2", s, dir / "A"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(has(wrong.err, "TWO.plt has 2 colours; --screen=1 needs 4")) << wrong.err;
    // Both refusals come before any output: the folder holds the four inputs and nothing under the
    // name A.
    EXPECT_EQ(graflip::test::files_in(dir.path()),
              (std::vector<std::string>{"FOUR.plt", "TWO.plt", "cga.png", "sheet.png"}));

    const Ran named = sprites({"--screen=11", two, s, dir / "B"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(bytes_of(dir / "B.plt"), bytes_of(dir / "TWO.plt"));
    std::string why;
    // White is entry 1 at pixels 0 and 6. The opaque black at pixel 1 and the transparent pixels
    // are all 0 in the sprite; only the mask tells them apart.
    EXPECT_EQ(decode_array(screen_11, bsave_data(bytes_of(dir / "B.BSV"), why), 0).values,
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 1, 0})) << why;

    // Unlike a palette of 2 colours, which two screens could take, one of 4 leaves only SCREEN 1,
    // so the run goes on and says which it took.
    const Ran cga = sprites({four, dir / "cga.png", dir / "C"});
    ASSERT_EQ(cga.status, 0) << cga.err;
    EXPECT_TRUE(has(cga.out, "--screen=1 taken: " + (dir / "FOUR.plt") + " has 4 colours\n")) << cga.out;
    EXPECT_TRUE(has(cga.out, "4 colours for SCREEN 1, exact")) << cga.out;
    EXPECT_EQ(bytes_of(dir / "C.plt"), bytes_of(dir / "FOUR.plt"));
    // Light grey is entry 3, cyan 1 and, at pixel 6, magenta 2. Transparent pixels are 0.
    EXPECT_EQ(decode_array(screen_1, bsave_data(bytes_of(dir / "C.BSV"), why), 0).values,
              (std::vector<uint8_t>{3, 1, 0, 0, 0, 0, 2, 0})) << why;
}

// An empty cell ends the list when the program counts for itself, is a sprite like the others
// under --count, and is refused when it comes first.
TEST(SpriteRuns, AnEmptyCellEndsThemUnlessCounted)
{
    TempDir dir;
    // Cells 1 and 3 hold a pixel, 2 is empty, 4 too.
    Picture sheet = blank(8, 2);
    set_pixel(sheet, 0, 0, colour(1));
    // Column 5 with cells 2 wide is the cell at index 2, the third, so a filled cell stands behind
    // the empty second one.
    set_pixel(sheet, 5, 1, colour(2));
    write_png(sheet, dir / "sheet.png");
    const std::string s = dir / "sheet.png";

    const Ran ended = sprites({"-16", "--cell=2x2", s, dir / "A"});
    ASSERT_EQ(ended.status, 0) << ended.err;
    // Cell 3 is reported because it holds a pixel and is lost. Cell 4 is empty and is not
    // mentioned.
    EXPECT_TRUE(has(ended.out, "1 sprite of 2 x 2 with masks")) << ended.out;
    EXPECT_TRUE(has(ended.out, "cell 2 of 4 is all transparent and ends the sprites; 1 cell after it that "
                               "holds pixels is left out")) << ended.out;

    // With the count given, cells 2 and 4 become sprites with all values 0 and every mask pixel
    // set, and cell 3 is kept.
    const Ran counted = sprites({"-16", "--cell=2x2", "--count=4", s, dir / "B"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.err, "");
    std::vector<Picture> want;
    for (int c = 0; c < 4; ++c) want.push_back(cell_of(sheet, c, 2, 2, 4, 0));
    EXPECT_EQ(sprites_differ(screen_12, dir / "B", want), "");

    const Ran too_many = sprites({"-16", "--cell=2x2", "--count=5", s, dir / "C"});
    EXPECT_EQ(too_many.status, 1);
    EXPECT_TRUE(has(too_many.err, "the sheet holds 4 cells of 2 x 2, fewer than --count=5")) << too_many.err;

    // Cells of 2 x 1 make four on this sheet, and the pixel is in the last. That something follows
    // does not help: the list would end before its first sprite.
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
    // n cells take n * size + (n - 1) * gap pixels. With 16 wide cells and a gap of 3, 2 take 35
    // and 3 take 54, so a sheet 52 wide fits neither. The message names only the directions that
    // do not divide: 64 rows are exactly 4 cells of 16, so the first case speaks of the width
    // alone.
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
        // The sheet is wholly transparent, which would be refused too, so the texts below also
        // show that the size is judged before the cells' contents.
        write_png(blank(c.w, c.h), dir / "sheet.png");
        std::vector<std::string> args{"-16"};
        // The options of a case are split at spaces into separate arguments, as a shell would do.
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

// Seven sprites, one more than a file holds, are followed through the file names, sizes, report,
// program text and last sprite's pixels.
TEST(SpriteRuns, SplitIntoFilesOfAtMost65534Bytes)
{
    TempDir dir;
    // 7 opaque sprites of 100 x 100 for SCREEN 13: 10004 bytes each, 6 to a file.
    Picture sheet = blank(700, 100);
    // Sprite n has colours 3n to 3n + 2 in stripes by row, so no two sprites share a colour and a
    // sprite put in the wrong file is noticed.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 700; ++x) set_pixel(sheet, x, y, colour((x / 100) * 3 + (y % 3)));
    write_png(sheet, dir / "sheet.png");
    // The name already has the 8 letters that DOS allows. To make room for the file's number its
    // last letter goes, for the .BSV files only; .BAS and .plt keep the full name.
    const Ran ran = sprites({"-256", "--cell=100x100", dir / "sheet.png", dir / "SPACESHP.BSV"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(graflip::test::files_in(dir.path()),
              (std::vector<std::string>{"SPACESH1.BSV", "SPACESH2.BSV", "SPACESHP.BAS", "SPACESHP.plt", "sheet.png"}));
    // 7 bytes of BSAVE header and 6 * 10004 of arrays. A seventh array would make 70028, over the
    // limit of 65534.
    EXPECT_EQ(graflip::test::file_size(dir / "SPACESH1.BSV"), 7 + 60024);
    EXPECT_EQ(graflip::test::file_size(dir / "SPACESH2.BSV"), 7 + 10004);
    // 10004 bytes are 5002 INTEGERs, numbered 0 to 5001.
    EXPECT_TRUE(has(ran.out, "SPACESH2.BSV: 10004 bytes of arrays, sprite 6 (DIM SPRITES2%(0 TO 5001))")) << ran.out;

    const std::string bas = graflip::test::read_file(dir / "SPACESHP.BAS");
    // Elements are counted from the start of each file's own array: sprite 5 is at 5 * 5002 =
    // 25010 in the first, and sprite 6 starts again at 0 in the second.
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
    // Value 101 of a sprite 100 wide is its pixel 1, 1. In sprite 6 that is pixel 601, 1 of the
    // sheet, colour 19. The number is looked up in the palette because which entry a colour gets
    // is the program's choice.
    EXPECT_EQ(palette_of(dir / "SPACESHP.plt")[last.values[101]], level_of(sheet.pixel(601, 1)));
}

// Each sheet is a whole number of cells, so the run gets past the check of
// CellsThatDoNotDivideTheSheetAreRefused and reaches the limit that the case is about.
TEST(SpriteRuns, TooLargeForTheScreenOrForBload)
{
    // A sprite and its mask have to share a file: 200 x 200 takes 40004 bytes, which fits, but
    // twice that is 80008. Ten of 320 x 200 take 64004 bytes each, so a file holds one and a tenth
    // file would be needed. An array of one pixel in SCREEN 12 takes 8 bytes, so 8191 fit in a
    // file and 32768 would need 5; there the number of sprites is the limit, not the bytes.
    const struct {
        std::vector<std::string> options;
        int w, h;
        bool masked;  // a transparent pixel in the corner
        const char* says;
    } cases[] = {
        {{"-256", "--cell=321x10"}, 321, 10, false, "a sprite of 321 x 10 is larger than SCREEN 13's 320 x 200"},
        {{"-16", "--cell=8x481"}, 8, 481, false, "a sprite of 8 x 481 is larger than SCREEN 12's 640 x 480"},
        {{"--screen=7", "--cell=321x10"}, 321, 10, false, "a sprite of 321 x 10 is larger than SCREEN 7's 320 x 200"},
        {{"--screen=9", "--cell=8x351"}, 8, 351, false, "a sprite of 8 x 351 is larger than SCREEN 9's 640 x 350"},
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
        // Without this the cells would be empty, and the run would be refused for that instead of
        // for size.
        for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;  // opaque black
        // Byte 3 is the alpha of the top left pixel. One transparent pixel is enough to give the
        // sprite a mask and so double its bytes.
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
    // Lets go of the 16 MB of pixels, which are in the file by now, before the runs read them in
    // again.
    sheet = {};
    for (const char* screen : {"-16", "-256", ""}) {
        SCOPED_TRACE(screen);
        std::vector<std::string> args = {"--cell=1x1", dir / "sheet.png", dir / "S"};
        // The empty entry stands for a run with no screen option, where the limit must be met as
        // early as with one.
        if (*screen) args.insert(args.begin(), screen);
        const size_t copied_before = cells_copied();
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.err, "graflip-sprites: " + (dir / "sheet.png") +
                               ": the sheet gives 4194304 sprites, more than the 32767 that a QBasic INTEGER can "
                               "number; take fewer with --count=N, or larger cells\n");
        // Together with the exact message this shows the order of the work: the number of cells is
        // checked first, and no pixel is taken out of the sheet for a run that cannot succeed.
        EXPECT_EQ(cells_copied(), copied_before);
    }
}

// What the sheet's size alone refuses is refused from its header, before
// the sheet is decoded.
TEST(SpriteRuns, WhatTheSizeRefusesIsRefusedBeforeTheSheetIsDecoded)
{
    // One sheet serves for all the cases, since none of the runs gets as far as writing a file.
    TempDir dir;
    Picture sheet = blank(660, 128);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;
    write_png(sheet, dir / "sheet.png");
    // Each case breaks one limit that follows from 660 x 128 alone: 84480 cells of one pixel; 94
    // cells of 7 take 658 and 95 take 665; 660 is wider than 640; 10 by 2 cells of 66 x 64 are 20.
    const struct {
        std::vector<std::string> options;
        const char* says;
    } cases[] = {
        {{"--cell=1x1"}, "the sheet gives 84480 sprites, more than the 32767"},
        {{"--cell=7x16"}, "not a whole number of 7 x 16 cells"},
        {{"-16", "--cell=660x128"}, "a sprite of 660 x 128 is larger than SCREEN 12's 640 x 480"},
        {{"--cell=66x64", "--count=21"}, "the sheet holds 20 cells of 66 x 64, fewer than --count=21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {dir / "sheet.png", dir / "S"});
        // As with cells_copied, the counter is compared with its value just before the run, as
        // earlier runs in the process have raised it.
        const size_t decoded_before = picture::pictures_decoded();
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_EQ(picture::pictures_decoded(), decoded_before);
    }
}

// Calls the check directly, with no sheet, on both sides of the limit: 32767 is the largest
// INTEGER of QBasic, and one more must give a fault.
TEST(SpriteFiles, AtMost32767Sprites)
{
    EXPECT_EQ(set_size_fault(8, 0, 32767, 1, 1), "");
    EXPECT_NE(set_size_fault(8, 0, 32768, 1, 1), "");
}

// Each name breaks one rule, and the message has to name the character or byte at fault. For a
// letter of two bytes, as in UTF-8, that is the first of them.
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
        // The names are relative, so the run is made inside the temporary folder; a file written
        // by mistake would land there and be seen below.
        graflip::test::InFolder in(dir.path());
        // The name is refused before the sheet, which is not there, is read.
        const Ran ran = sprites({"no-such-sheet.png", c.output});
        // A bad name is an error of the command line, status 2, while a sheet that cannot be used
        // gives 1.
        EXPECT_EQ(ran.status, 2);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        EXPECT_TRUE(graflip::test::files_in(dir.path()).empty());
    }
}

// Three ways for an output name to become another: cut to 8 letters, cut at the first '.' and not
// the last, and a folder, where the sheet's own name is taken.
TEST(SpriteNames, CutAsGraflipCutsThemAndAFolderTakesTheSheetsName)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    Picture sheet = blank(2, 2);
    // One opaque pixel is enough to keep the sheet from being refused as all transparent.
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
    EXPECT_TRUE(has(bas, "OPEN \"ships.plt\" FOR BINARY AS #plt%")) << bas;
    EXPECT_TRUE(has(bas, "BLOAD \"ships.BSV\", VARPTR(SPRITES%(0))")) << bas;
}

// One of the three files cannot be made, and the run must leave the folder as it found it, with
// the older file under one of the names untouched.
TEST(SpriteFiles, AllOrNone)
{
    TempDir dir;
    Picture sheet = blank(2, 2);
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ships.png");
    graflip::test::write_file(dir / "S.BSV", "an older file");
    // A folder of that name stands in the way of S.BAS, so creating it fails whatever rights the
    // test runs with.
    std::filesystem::create_directory(dir / "S.BAS");
    const Ran ran = sprites({dir / "ships.png", dir / "S"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(has(ran.err, "graflip-sprites: " + (dir / "S.BAS") + ": cannot create")) << ran.err;
    EXPECT_EQ(graflip::test::read_file(dir / "S.BSV"), "an older file");
    // The full list shows that neither S.plt nor a half-written or temporary file stays behind.
    EXPECT_EQ(graflip::test::files_in(dir.path()), (std::vector<std::string>{"S.BAS", "S.BSV", "ships.png"}));

    // With the folder gone the same command succeeds and does replace the older S.BSV, so it was
    // the failure that kept it before.
    std::filesystem::remove(dir / "S.BAS");
    EXPECT_EQ(sprites({dir / "ships.png", dir / "S"}).status, 0);
    EXPECT_NE(graflip::test::read_file(dir / "S.BSV"), "an older file");
}

TEST(SpriteFiles, AnOutputBasOfTheUsersOwnIsKept)
{
    // GAME named for the output by a slip: the game's GAME.BAS stays, and
    // nothing is written; a program of ours under that name is replaced.
    TempDir dir;
    Picture sheet = blank(2, 2);
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ships.png");
    // The second text is an empty file: it too counts as the user's own, not as a free name.
    for (const std::string& own : {std::string("SCREEN 13\r\nPRINT \"my game\"\r\n"), std::string()}) {
        graflip::test::write_file(dir / "GAME.BAS", own);
        const Ran ran = sprites({dir / "ships.png", dir / "GAME"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(has(ran.err, "graflip-sprites: " + (dir / "GAME.BAS") +
                                     " is there and was not made by graflip-sprites; give another output name"))
            << ran.err;
        EXPECT_EQ(graflip::test::read_file(dir / "GAME.BAS"), own);
        EXPECT_EQ(graflip::test::files_in(dir.path()), (std::vector<std::string>{"GAME.BAS", "ships.png"}));
    }

    ASSERT_EQ(sprites({dir / "ships.png", dir / "SHIPS"}).status, 0);
    const std::string ours = graflip::test::read_file(dir / "SHIPS.BAS");
    // A line added at the end must not make the program look like the user's own. It is still
    // known as ours and replaced, and the added line is lost.
    graflip::test::write_file(dir / "SHIPS.BAS", ours + "' tried with the ship in blue\r\n");
    EXPECT_EQ(sprites({dir / "ships.png", dir / "SHIPS"}).status, 0);
    // The same sheet and options give the same text byte for byte, so the first run's program can
    // be the expected one here.
    EXPECT_EQ(graflip::test::read_file(dir / "SHIPS.BAS"), ours);
}

// Checks the program text for one small set of two masked sprites: how it starts, the order of its
// steps, its line ends and its last line.
TEST(SpriteProgram, ConstLinesFirstThenTheScreenThePaletteAndEachSprite)
{
    TempDir dir;
    Picture sheet = blank(6, 3);
    // Only the middle row is opaque. The rows above and below are transparent, so both sprites
    // have masks and no cell is empty.
    for (int x = 0; x < 6; ++x) set_pixel(sheet, x, 1, colour(x));
    write_png(sheet, dir / "ships.png");
    ASSERT_EQ(sprites({"-256", "--cell=3x3", dir / "ships.png", dir / "SHIPS"}).status, 0);
    const std::string bas = graflip::test::read_file(dir / "SHIPS.BAS");
    // 3 x 3 bytes and 4 of header: 14 bytes, 7 elements, and its mask.
    EXPECT_EQ(bas.rfind("CONST SPR0 = 0, SPR0M = 7               ' in SPRITES%()\r\n"
                        "CONST SPR1 = 14, SPR1M = 21             ' in SPRITES%()\r\n"
                        "CONST SPRW = 3, SPRH = 3, SPRN = 2      ' width, height, number of sprites\r\n", 0), 0u)
        << bas;
    // The order matters when the program runs: the screen is set before its colours, the array
    // exists before BLOAD fills it, and each mask goes on with AND before its sprite with OR.
    // Sprite and mask take 14 elements together, so sprite n starts at n * 14, and two sprites
    // need elements 0 to 27.
    const std::vector<std::string> in_order{
        "SCREEN 13\r\n", "OPEN \"SHIPS.plt\" FOR BINARY AS #plt%", "DIM SPRITES%(0 TO 27)", "DEF SEG = VARSEG(SPRITES%(0))\r\n",
        "BLOAD \"SHIPS.BSV\", VARPTR(SPRITES%(0))\r\n", "DEF SEG\r\n", "FOR n = 0 TO 1\r\n",
        "  e = n * 14\r\n  PUT (x, y), SPRITES%(e + 7), AND\r\n  PUT (x, y), SPRITES%(e), OR\r\nNEXT n\r\n"};
    // Each search starts behind the part found before, so a part in the wrong place counts as
    // missing. After a miss the position stays, and the remaining parts are still looked for.
    size_t at = 0;
    for (const std::string& part : in_order) {
        const size_t found = bas.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " after " << at;
        if (found != std::string::npos) at = found + part.size();
    }
    // DOS ends a line with carriage return and line feed; every line feed has to follow a carriage
    // return.
    for (size_t i = 0; i < bas.size(); ++i)
        if (bas[i] == '\n') {
            EXPECT_EQ(bas[i - 1], '\r') << "a bare line feed at " << i;
        }
    EXPECT_EQ(bas.substr(bas.size() - 8), "RETURN\r\n");
}

// The example program is for the screen the arrays are for: its size and
// colours in the stripes, and the screens whose arrays are alike.
TEST(SpriteProgram, ForEachScreen)
{
    // The stripes come from the screen's size and colours: 200 rows give 0 TO 199, 350 give 0 TO
    // 349, and MOD takes the number of colours. On SCREEN 1 the stripe at b = 40 has colour 5 MOD
    // 4 = 1. The lines are listed in the order they must appear.
    const struct {
        const char* option;
        std::vector<std::string> lines;
    } cases[] = {
        {"--screen=1",
         {"SCREEN 1\r\n", "  FOR b = 0 TO 199 STEP 8\r\n", "    LINE (0, b)-(319, b + 7), (b \\ 8) MOD 4, BF\r\n"}},
        {"--screen=2",
         {"' The arrays are the same in SCREEN 11 as in SCREEN 2.\r\n", "SCREEN 2\r\n",
          "    LINE (0, b)-(639, b + 7), (b \\ 8) MOD 2, BF\r\n"}},
        {"--screen=7",
         {"' The arrays are the same in SCREEN 8, 9 and 12 as in SCREEN 7.\r\n", "SCREEN 7\r\n",
          "    LINE (0, b)-(319, b + 7), (b \\ 8) MOD 16, BF\r\n"}},
        {"--screen=9", {"SCREEN 9\r\n", "  FOR b = 0 TO 349 STEP 8\r\n"}},
        {"-16", {"' The arrays are the same in SCREEN 7, 8 and 9 as in SCREEN 12.\r\n", "SCREEN 12\r\n"}},
    };
    // All the runs write SHIP in one folder. From the second on, each replaces the program of the
    // one before, which is allowed because graflip-sprites made it.
    TempDir dir;
    Picture sheet = blank(2, 1);
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ship.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_EQ(sprites({c.option, dir / "ship.png", dir / "SHIP"}).status, 0);
        const std::string bas = graflip::test::read_file(dir / "SHIP.BAS");
        size_t at = 0;
        for (const std::string& part : c.lines) {
            const size_t found = bas.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << " after " << at << "\n" << bas;
            if (found != std::string::npos) at = found + part.size();
        }
        EXPECT_TRUE(has(bas, "OPEN \"SHIP.plt\" FOR BINARY AS #plt%")) << bas;
        EXPECT_FALSE(has(bas, "hueup")) << bas;
    }
}

// Colours that the card of old shows are set as graflip's example programs
// set them, with COLOR or PALETTE, and HUEUP is not needed.
TEST(SpriteProgram, ColoursOfTheCardOfOldWithoutHueup)
{
    TempDir dir;
    // Palette files of these of the 16 EGA colours.
    const auto plt = [&](const std::string& name, std::initializer_list<size_t> numbers) {
        // Builds a palette file as the program reads it: the number of entries less one, then
        // three bytes an entry. The list must not be empty, as its size less one would then wrap
        // round. The 3 given to std::string keeps zero bytes, which a plain C string would end at.
        std::string bytes(1, static_cast<char>(numbers.size() - 1));
        for (const size_t n : numbers) bytes += std::string(reinterpret_cast<const char*>(vga_palette_16[n].data()), 3);
        graflip::test::write_file(dir / name, bytes);
    };
    plt("CGA.plt", {1, cga_palettes[1][0], cga_palettes[1][1], cga_palettes[1][2]});  // blue behind COLOR's palette 1
    plt("EGA.plt", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    plt("NOTCGA.plt", {0, 1, 2, 4});
    Picture sheet = blank(2, 1);
    // This colour is in none of the three palettes. The pixel takes the nearest entry, and the
    // palette stays as given, which is what the program's colour lines depend on.
    set_pixel(sheet, 0, 0, colour(1));
    write_png(sheet, dir / "ship.png");
    // SCREEN 7 takes the 16 colour numbers as they are. SCREEN 9 wants the EGA's 6-bit numbers,
    // two bits a channel: there brown is 20, full red with weak green, and the bright colours are
    // 56 to 63.
    const struct {
        const char* option;
        const char* palette;
        std::vector<std::string> lines;
    } cases[] = {
        {"--screen=1", "CGA.plt", {"SCREEN 1\r\nCOLOR 1, 1 "}},
        {"--screen=7", "EGA.plt",
         {"SCREEN 7\r\nFOR i% = 0 TO 15: READ c%: PALETTE i%, c%: NEXT i%",
          "\r\nDATA 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15\r\n"}},
        {"--screen=9", "EGA.plt", {"\r\nDATA 0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const Ran ran = sprites({c.option, "--palette=" + (dir / c.palette), dir / "ship.png", dir / "SHIP"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(has(ran.out, "next: copy these files to DOS, and in their folder run QBASIC /RUN SHIP.BAS\n"))
            << ran.out;
        const std::string bas = graflip::test::read_file(dir / "SHIP.BAS");
        for (const std::string& line : c.lines) EXPECT_TRUE(has(bas, line)) << line << "\n" << bas;
        EXPECT_FALSE(has(bas, "hueup")) << bas;
    }
    // Four of the 16 that are no palette of COLOR's: the program loads
    // them from the palette file itself.
    const Ran other = sprites({"--palette=" + (dir / "NOTCGA.plt"), dir / "ship.png", dir / "SHIP"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(has(other.out, "next: copy these files to DOS, and in their folder run QBASIC /RUN SHIP.BAS\n"))
        << other.out;
    const std::string bas = graflip::test::read_file(dir / "SHIP.BAS");
    EXPECT_TRUE(has(bas, "SCREEN 1\r\n' The colours from SHIP.plt")) << bas;
    EXPECT_FALSE(has(bas, "hueup")) << bas;
}

// Faults in the arguments end with status 2, a hint on standard error and nothing on standard
// output; --help and --version do the reverse.
TEST(SpriteCommandLine, UsageErrorsHelpAndVersion)
{
    // Each entry breaks one rule: too few or too many names, two different screens, a screen that
    // is not offered, a size, gap, count or key that does not parse or is out of range, --gap
    // without --cell, an empty value, an unknown option, or --help and --version with names beside
    // them.
    const std::vector<std::vector<std::string>> wrong{
        {},
        {"sheet.png"},
        {"a", "b", "c"},
        {"-16", "-256", "a", "b"},
        {"--screen=7", "a", "b", "-16"},
        {"--screen=3", "a", "b"},
        {"--screen=", "a", "b"},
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
        // The first entry has no arguments, so args[0] may be named in the message only when there
        // is one.
        EXPECT_EQ(ran.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(has(ran.err, "Try 'graflip-sprites --help' for more information.")) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
    const Ran help = sprites({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: graflip-sprites [--screen=N] [--cell=WxH] [OPTION]... [--] SHEET OUTPUT\n", 0), 0u);
    EXPECT_EQ(sprites({"-h"}).out, help.out);
    const Ran version = sprites({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("graflip-sprites (GRAFLIP) ", 0), 0u);

    // "--" ends the options: a sheet whose name begins with '-'.
    TempDir dir;
    // The sheet's name must itself begin with '-'; a path built with `dir /` would begin with the
    // folder, so the test works inside it.
    graflip::test::InFolder in(dir.path());
    Picture sheet = blank(1, 1);
    set_pixel(sheet, 0, 0, colour(3));
    write_png(sheet, "-sheet.png");
    const Ran dashed = sprites({"--", "-sheet.png", "S"});
    EXPECT_EQ(dashed.status, 0) << dashed.err;

    // One screen asked for twice, the same each time, is no fault; two are.
    EXPECT_EQ(sprites({"-16", "--screen=12", "--", "-sheet.png", "S"}).status, 0);
    EXPECT_EQ(sprites({"--screen=13", "-256", "--", "-sheet.png", "S"}).status, 0);
    // The message gives both screens by number, -16 as SCREEN 12. The files x and y do not exist,
    // so the clash is found before either is opened.
    EXPECT_EQ(sprites({"--screen=7", "-16", "x", "y"}).err,
              "graflip-sprites: give one screen: -16, -256 or --screen=N, not SCREEN 7 and 12\n"
              "Try 'graflip-sprites --help' for more information.\n");
}

// A run whose report cannot be written is a failure, and it must not leave sprite files that the
// user was never told about.
TEST(SpriteFiles, AClosedStandardOutputWritesNothing)
{
    TempDir dir;
    Picture sheet = blank(4, 4);
    // Every pixel is made opaque, so nothing about the sheet is refused and the closed output is
    // the only thing that can fail.
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;
    write_png(sheet, dir / "sheet.png");
    graflip::test::ClosedOutput out;
    std::ostringstream err;
    const std::vector<std::string> args = {"graflip-sprites", dir / "sheet.png", dir / "S"};
    // The views point into the strings of `args`, which therefore has to live until the run is
    // over. sprites_run is called directly because this test has to pass an output stream of its
    // own.
    const std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(sprites_run(views, out, err).status, 1);
    EXPECT_EQ(err.str(), "graflip-sprites: standard output: cannot write; no file was written\n");
    EXPECT_EQ(graflip::test::files_in(dir.path()), std::vector<std::string>{"sheet.png"});
}

}  // namespace
}  // namespace graflip::sprites::test
