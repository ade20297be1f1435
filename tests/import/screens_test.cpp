// graflip-import --screen=N for each of QBasic's screens, and the old
// cards' palettes: each PCX written has the screen's layout and size, goes
// through graflip --screen=N and comes out on graflip-preview's screen as
// the PCX holds it; --palette=cga and --palette=ega keep to the colours
// the card shows, which GRAFLIP.BAS then sets with COLOR or PALETTE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "format/pcx_header.h"
#include "format/vga_palette.h"
#include "picture/read_picture.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::import::test {
namespace {

using picture::read_picture;

// A photograph's worth of colours, 800 x 600 (4:3, so that it fills every
// screen): smooth hues across, light down, and a disc.
Picture photo()
{
    Picture p{800, 600, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Hue runs once round the circle from the left edge to the right; light rises from
            // 0.15 in the top row to almost 1 in the bottom one. Multiplying by the doubles first
            // keeps the divisions out of whole numbers.
            const double hue = 6.2832 * x / p.width, light = 0.15 + 0.85 * y / p.height;
            const bool disc = std::hypot(x - 520.0, y - 260.0) < 150;
            const auto level = [&](double phase) {
                // The three phases 0, 2.1 and 4.2 are about a third of a turn apart, so red, green
                // and blue peak at different places. In the disc v runs from 0.6 to 1.2, and
                // without the clamp 1.2 * 255 = 306 would not fit a byte.
                const double v = disc ? 0.9 - 0.3 * std::cos(hue + phase) : light * (0.5 + 0.5 * std::sin(hue + phase));
                return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
            };
            p.rgba.insert(p.rgba.end(), {level(0), level(2.1), level(4.2), 255});
        }
    return p;
}

// A PCX read back for checking: the layout from its header, and its colours in the form the
// palette tables use, so that the two compare directly.
struct Pcx {
    PcxHeader header;
    std::vector<Dac> colours;  // the header's first `n`, in 6 bits
};

// n may be 0 when only the header is wanted, and is at most 16, the number of colours the header
// has room for. A 256-colour table at the file's end is not read.
Pcx read_pcx(const std::string& path, int n)
{
    const std::vector<uint8_t> bytes = read_file(path);
    Pcx pcx{parse_pcx_header(std::span<const uint8_t, pcx_header_size>(bytes.data(), pcx_header_size)), {}};
    for (int i = 0; i < n; ++i)
        pcx.colours.push_back({dac_level(pcx.header.colormap[3 * i]), dac_level(pcx.header.colormap[3 * i + 1]),
                               dac_level(pcx.header.colormap[3 * i + 2])});
    return pcx;
}

// The same spelling serves graflip-import, graflip and graflip-preview, so a test can hand one
// string to all three.
std::string screen_option(const ScreenMode& mode)
{
    return "--screen=" + std::to_string(mode.screen);
}

// The example program graflip writes for OUT under --screen=N, answered "y".
std::string example_program(const TempDir& dir, const ScreenMode& mode)
{
    // OUT and GRAFLIP.BAS are bare names, looked up in dir while `here` lives, so it has to stay
    // until the program has been read. OUT.PCX must have been imported into dir beforehand.
    const graflip::test::InFolder here(dir.path(""));
    std::string why;
    convert_and_preview("OUT", "OUT", why, screen_option(mode), "y");
    EXPECT_EQ(why, "");
    return graflip::test::read_file("GRAFLIP.BAS");
}

// One folder serves the screens in turn: OUT.PCX and what is made from it are written over on each
// pass, so every check of a pass belongs before the next import.
TEST(Screens, EachScreenTakesAPhotoInItsLayout)
{
    TempDir dir;
    const Picture source = photo();
    write_ppm(source, dir.path("photo.ppm"));
    for (const ScreenMode* mode : all_screens) {
        SCOPED_TRACE("SCREEN " + std::to_string(mode->screen));
        const Ran ran = import({screen_option(*mode), "--dither", dir.path("photo.ppm"), dir.path("OUT.PCX")});
        ASSERT_EQ(ran.status, 0) << ran.err;
        const PcxHeader h = read_pcx(dir.path("OUT.PCX"), 0).header;
        EXPECT_EQ(h.bits_per_pixel, mode->bits_per_pixel);
        EXPECT_EQ(h.nplanes, mode->planes);
        // xmax is the last column, not a count: a picture 640 wide ends at 639. The sizes equal
        // the whole screen's only because the photo is 4:3 and so fills it.
        EXPECT_EQ(h.xmax + 1, mode->width);
        EXPECT_EQ(h.ymax + 1, mode->rows);
        // graflip takes SCREEN 12's and 13's layouts by themselves, the others' when told.
        const std::string told = mode->taken_by_default ? "" : screen_option(*mode) + " ";
        // Both sides are truth values: the report must name the screen when graflip has to be told
        // it, and must not when graflip takes the layout by itself.
        EXPECT_EQ(ran.out.find(", SCREEN " + std::to_string(mode->screen) + ", ") != std::string::npos,
                  !mode->taken_by_default)
            << ran.out;
        EXPECT_NE(ran.out.find(std::to_string(mode->colours) + " colours, dithered; next: graflip " + told +
                               dir.path("OUT") + " " + dir.path("OUT") + "\n"),
                  std::string::npos)
            << ran.out;

        std::string why;
        const Picture screen = convert_and_preview(dir.path("OUT"), dir.path("OUT"), why, screen_option(*mode));
        ASSERT_EQ(why, "");
        // The PCX, not the photo, is what the screen is held against, since dithering to the
        // screen's few colours has already changed the pixels. No border shows round a full
        // screen, so its colour is left at zero.
        EXPECT_EQ(screen_differences(screen, *mode, read_picture(dir.path("OUT.PCX")), {}), "");
    }
}

// Pictures of few enough colours, narrower than a byte's pixels and of odd
// rows, keep every colour and come out centred, black round them.
TEST(Screens, FewColoursComeOutExactlyOnEachScreen)
{
    const Dac colours[] = {{0, 0, 0},    {63, 42, 21}, {0, 21, 63},   {63, 63, 63}, {42, 0, 10},
                           {6, 50, 25}, {30, 30, 30}, {63, 63, 0}, {10, 0, 24}};
    for (const ScreenMode* mode : all_screens) {
        SCOPED_TRACE("SCREEN " + std::to_string(mode->screen));
        TempDir dir;
        // A screen of 2 colours gets the first 2 of the table, one of 4 the first 4, and the
        // larger ones all 9, so the import never has to merge any.
        const int n = std::min(mode->colours, 9);
        Picture p{13, 7, {}};
        for (int i = 0; i < 13 * 7; ++i) {
            // 5 shares no factor with 2, 4 or 9, so the 13 pixels of a row already use all n
            // colours; i / 13 shifts the pattern in each row. With n = 9, row 1 starts at i = 13:
            // (65 + 1) % 9 = 3.
            const Rgb c = wide(colours[(i * 5 + i / 13) % n]);
            p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
        }
        write_ppm(p, dir.path("few.ppm"));
        const Ran ran = import({screen_option(*mode), dir.path("few.ppm"), dir.path("OUT.PCX")});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NE(ran.out.find("13 x 7"), std::string::npos) << ran.out;
        EXPECT_NE(ran.out.find(", exact;"), std::string::npos) << ran.out;
        std::string why;
        const Picture screen = convert_and_preview(dir.path("OUT"), dir.path("OUT"), why, screen_option(*mode));
        ASSERT_EQ(why, "");
        EXPECT_EQ(screen_differences(screen, *mode, p, {0, 0, 0}), "");
        // The palette file has the screen's full number of colours, however few the picture uses:
        // 9 colours on a 256-colour screen still give 256 entries.
        EXPECT_EQ(read_file(dir.path("OUT.plt")).size(), palette_file_size(static_cast<size_t>(mode->colours)));
    }
}

TEST(Screens, CgaPaletteKeepsToOneOfColoursPalettes)
{
    // Drawn in COLOR's palette 1 on blue: kept exactly, set by COLOR 1, 1.
    {
        TempDir dir;
        // Colour 1 is the blue background; 11, 13 and 15 are the three fixed colours of palette 1.
        // Were one of them outside that palette, the report could not say exact.
        const Dac drawn[] = {vga_palette_16[1], vga_palette_16[11], vga_palette_16[13], vga_palette_16[15]};
        Picture p{40, 30, {}};
        for (int i = 0; i < 40 * 30; ++i) {
            // Runs of 7 pixels, shifted by one colour in each row of 40, bring in all four
            // colours.
            const Rgb c = wide(drawn[(i / 7 + i / 40) % 4]);
            p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
        }
        write_ppm(p, dir.path("drawn.ppm"));
        const Ran ran = import({"--screen=1", "--palette=cga", dir.path("drawn.ppm"), dir.path("OUT.PCX")});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NE(ran.out.find(", exact, CGA palette 1 on background 1;"), std::string::npos) << ran.out;
        const std::string bas = example_program(dir, screen_1);
        EXPECT_NE(bas.find("\nCOLOR 1, 1 "), std::string::npos) << bas;
        EXPECT_EQ(bas.find("hueup"), std::string::npos) << bas;
    }
    // A photograph: colours 1 to 3 one palette, colour 0 one of the 16,
    // as the report and the example program say.
    TempDir dir;
    write_ppm(photo(), dir.path("photo.ppm"));
    const Ran ran = import({"--palette=cga", "--screen=1", "--dither", dir.path("photo.ppm"), dir.path("OUT.PCX")});
    ASSERT_EQ(ran.status, 0) << ran.err;
    // Entry 0 is the background, free among the 16 colours, and entries 1 to 3 have to be one of
    // the fixed palettes in its own order.
    const std::vector<Dac> got = read_pcx(dir.path("OUT.PCX"), 4).colours;
    const int background = ega_16_number(got[0]);
    ASSERT_GE(background, 0);
    int palette = -1;
    // cga_palettes holds colour numbers, so each is looked up in vga_palette_16 before it is
    // compared with the levels read. palette stays -1 if none matches, and the assertion below
    // stops the test before that could reach the expected text.
    for (size_t k = 0; k < cga_palettes.size(); ++k)
        if (std::equal(got.begin() + 1, got.end(), cga_palettes[k].begin(),
                       [](const Dac& d, int n) { return d == vga_palette_16[static_cast<size_t>(n)]; }))
            palette = static_cast<int>(k);
    ASSERT_GE(palette, 0) << "colours 1 to 3 are no palette of COLOR's";
    const std::string colour = std::to_string(background) + ", " + std::to_string(palette);
    EXPECT_NE(ran.out.find("CGA palette " + std::to_string(palette) + " on background " + std::to_string(background)),
              std::string::npos)
        << ran.out;
    // The numbers found in the PCX itself are what COLOR must be given, which ties the file, the
    // report and the program together.
    EXPECT_NE(example_program(dir, screen_1).find("\nCOLOR " + colour + " "), std::string::npos);
}

// SCREEN 9, with its 350 rows, picks its 16 colours from 64; SCREEN 7 and 8 have only the fixed
// 16, so there each of them must turn up once.
TEST(Screens, EgaPaletteKeepsToTheEgasColours)
{
    TempDir dir;
    write_ppm(photo(), dir.path("photo.ppm"));
    for (const ScreenMode* mode : {&screen_7, &screen_8, &screen_9}) {
        SCOPED_TRACE("SCREEN " + std::to_string(mode->screen));
        const Ran ran =
            import({screen_option(*mode), "--palette=ega", "--dither", dir.path("photo.ppm"), dir.path("OUT.PCX")});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NE(ran.out.find(", EGA colours;"), std::string::npos) << ran.out;
        // A set drops repeats, so a size of 16 means no entry was wasted. It is also sorted, and a
        // colour the card lacks gets a negative number, so looking at the smallest one checks them
        // all.
        std::set<int> numbers;
        for (const Dac& d : read_pcx(dir.path("OUT.PCX"), 16).colours)
            numbers.insert(mode->rows == 350 ? ega_64_number(d) : ega_16_number(d));
        EXPECT_EQ(numbers.size(), 16u) << "16 different colours";
        EXPECT_GE(*numbers.begin(), 0) << "a colour the EGA does not show";
        const std::string bas = example_program(dir, *mode);
        EXPECT_NE(bas.find("PALETTE i%, c%"), std::string::npos) << bas;
        EXPECT_EQ(bas.find("hueup"), std::string::npos);
    }

    // 15 of the 64, drawn smaller than the screen on a red border: kept
    // exactly, the border colour 0, set with PALETTE.
    Picture p{64, 20, {}};
    for (int i = 0; i < 64 * 20; ++i) {
        // Runs of 4 pixels take the numbers 1, 5, 9 and so on up to 57: i = 59 gives 59 / 4 = 14,
        // then 14 * 4 + 1 = 57. That is 15 colours, which leaves one of the 16 entries for the
        // border.
        const Rgb c = wide(ega_64_colour(i % 60 / 4 * 4 + 1));
        p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
    }
    write_ppm(p, dir.path("sixteen.ppm"));
    const Ran ran =
        import({"--screen=9", "--palette=ega", "--border=FF0000", dir.path("sixteen.ppm"), dir.path("OUT.PCX")});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find(", exact, EGA colours;"), std::string::npos) << ran.out;
    // The border has to be entry 0, the colour shown where there is no picture. FF in the option
    // is 63 in 6 bits here, and 255 again on the screen below.
    EXPECT_EQ(read_pcx(dir.path("OUT.PCX"), 1).colours[0], (Dac{63, 0, 0}));
    std::string why;
    const Picture screen = convert_and_preview(dir.path("OUT"), dir.path("OUT"), why, "--screen=9");
    ASSERT_EQ(why, "");
    EXPECT_EQ(screen_differences(screen, screen_9, p, {255, 0, 0}), "");
}

// A card palette with the wrong screen, or with none named, is a usage error: status 2, where a
// run that fails on its files gives 1. The message differs between the two cases, and -256 counts
// as naming SCREEN 13.
TEST(Screens, CardPalettesOnlyForTheirScreens)
{
    TempDir dir;
    const struct {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--palette=cga"}, "--palette=cga is for SCREEN 1 only: give --screen=1"},
        {{"--palette=cga", "--screen=7"}, "--palette=cga is for SCREEN 1 only, not SCREEN 7"},
        {{"--palette=ega", "-256"}, "--palette=ega is for SCREEN 7, 8 and 9 only, not SCREEN 13"},
        {{"--screen=1", "--palette=ega"}, "--palette=ega is for SCREEN 7, 8 and 9 only, not SCREEN 1"},
        {{"--palette=ega"}, "--palette=ega is for SCREEN 7, 8 and 9 only: give --screen=N"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        // The input is a good picture, so the options alone can make the run fail.
        args.insert(args.end(), {fixture("png-rgb-pil.png"), dir.path("OUT.PCX")});
        const Ran ran = import(args);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, "graflip-import: " + c.error + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path("OUT.PCX")));
    }
}

}  // namespace
}  // namespace graflip::import::test
