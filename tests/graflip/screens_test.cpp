// The screens beyond SCREEN 12 and 13, whole runs in-process: the CGA's
// file byte by byte, the palette file of 2 and 4 colours, the report and
// the example program made for each screen, --screen's refusals, and the
// note on a picture of SCREEN 7's or 8's size.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogue/help.h"
#include "format/errors.h"
#include "graflip/run.h"
#include "format/vga_palette.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::PcxFields;

PcxFields layout(int bits, int planes, int width, int height)
{
    PcxFields f;
    f.bits_per_pixel = static_cast<uint8_t>(bits);
    f.nplanes = static_cast<uint8_t>(planes);
    f.xmax = static_cast<int16_t>(width - 1);
    f.ymax = static_cast<int16_t>(height - 1);
    f.bytes_per_line = static_cast<int16_t>((width * bits + 7) / 8);
    return f;
}

TEST(CgaFile, BothBanksWholeTheRowsWhereBloadPutsThem)
{
    // Four rows of 60 bytes on a screen of 200 rows of 80: rows 98 to 101,
    // each 10 zeros, its 60 bytes, 10 zeros; even rows from 0, odd from 2000h.
    for (const auto& [screen, bits] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(screen);
        PcxFields f = layout(bits, 1, 60 * 8 / bits, 4);
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(screen, dir, test::pcx_header(f) + test::numbered_rows(4, 60) +
                                                           test::literal_bytes(500));  // past the picture: dropped
        ASSERT_EQ(ran.status, 0) << ran.errors;
        const std::string file = test::read_file(dir / "OUT.BSV");
        ASSERT_EQ(file.size(), 7u + 0x4000);
        EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
        std::string memory(0x4000, '\0');
        for (int r = 0; r < 4; ++r) {
            const int y = 98 + r;
            memory.replace(static_cast<size_t>((y % 2) * 0x2000 + (y / 2) * 80 + 10), 60, test::numbered_row(r, 60));
        }
        EXPECT_TRUE(file.substr(7) == memory);
        EXPECT_NE(ran.text.find("16391 Bytes written to image file.\n"), std::string::npos) << ran.text;
    }
}

TEST(CgaFile, DataCutShortIsRefusedAndLeavesNothing)
{
    test::TempDir dir;
    const test::Ran ran = test::convert_picture(1, dir, test::pcx_header(layout(2, 1, 320, 200)) + test::numbered_rows(150, 80));
    EXPECT_EQ(ran.status, 3);
    EXPECT_NE(ran.errors.find("the picture data end after 150 of its 200 rows"), std::string::npos) << ran.errors;
    EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"IN.PCX"});
}

TEST(PaletteFile, TwoAndFourColoursFromTheHeaderOrTheScreensOwn)
{
    // The header's colours where the pixels' colours are all apart; where
    // two would show as one (a CGA's settings, not colours), the screen's
    // own: black and white, or the CGA's black, light cyan, light magenta
    // and white. Only the colours the pixels have count.
    const auto colours = [](std::initializer_list<uint8_t> bytes) {
        std::array<uint8_t, 48> map{};
        std::copy(bytes.begin(), bytes.end(), map.begin());
        return map;
    };
    const std::string bw = std::string("\x01", 1) + std::string(3, '\0') + std::string(3, '\x3F');
    const std::string cga = std::string("\x03", 1) + std::string(3, '\0') + std::string("\x15\x3F\x3F\x3F\x15\x3F\x3F\x3F\x3F");
    const struct {
        const char* what;
        int screen, bits;
        std::array<uint8_t, 48> map;
        uint8_t pixels;  // every byte of the picture
        std::string file;
        int width = 16;
        int height = 2;
    } cases[] = {
        {"2 colours of their own", 11, 1, colours({0, 0, 252, 252, 252, 0}), 0x0F,
         std::string("\x01\x00\x00\x3F\x3F\x3F\x00", 7)},
        {"2 colours that would merge", 2, 1, colours({40, 40, 40, 41, 41, 41}), 0x0F, bw},
        // Round a smaller picture the screen shows colour 0 too: it counts.
        {"2 colours that would merge, one in the picture, 0 round it", 2, 1, colours({40, 40, 40, 41, 41, 41}), 0xFF,
         bw},
        {"2 colours that would merge, one in a picture filling the screen", 2, 1, colours({40, 40, 40, 41, 41, 41}),
         0xFF, std::string("\x01\x0A\x0A\x0A\x0A\x0A\x0A", 7), 640, 200},
        // 4 pixels a row: the 1 bits after them are padding, no colour in use.
        {"2 colours that would merge, the other in the padding only", 2, 1, colours({40, 40, 40, 41, 41, 41}), 0x0F,
         std::string("\x01\x0A\x0A\x0A\x0A\x0A\x0A", 7), 4, 200},
        {"4 colours of their own", 1, 2, colours({0, 0, 0, 4, 8, 12, 16, 20, 24, 28, 32, 36}), 0x1B,
         std::string("\x03\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 13)},
        // A background in entry 0, a number in entry 1, zeros after: no
        // setting PC Paintbrush writes, so colours that would merge.
        {"settings of another kind", 1, 2, colours({0x10, 0, 0, 0x01, 0, 0}), 0x1B, cga},
        // PC Paintbrush's: the background in byte 0's top bits (blue, red),
        // colour burst, palette and intensity in byte 3's (C P I = 1 1 1,
        // 1 0 0, 0 1 0).
        {"PC Paintbrush's CGA settings, the bright second palette", 1, 2, colours({0x10, 0, 0, 0xE0}), 0x1B,
         std::string("\x03\x00\x00\x2A\x15\x3F\x3F\x3F\x15\x3F\x3F\x3F\x3F", 13)},
        {"PC Paintbrush's CGA settings, the dim first palette", 1, 2, colours({0x40, 0, 0, 0x80}), 0x1B,
         std::string("\x03\x2A\x00\x00\x00\x2A\x00\x2A\x00\x00\x2A\x15\x00", 13)},
        {"PC Paintbrush's CGA settings, no colour burst", 1, 2, colours({0x00, 0, 0, 0x40}), 0x1B,
         std::string("\x03\x00\x00\x00\x00\x2A\x2A\x2A\x00\x00\x2A\x2A\x2A", 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PcxFields f = layout(c.bits, 1, c.width, c.height);
        f.colormap = c.map;
        test::TempDir dir;
        std::string rows;
        for (int y = 0; y < c.height; ++y) rows += std::string(static_cast<size_t>(f.bytes_per_line), static_cast<char>(c.pixels));
        const test::Ran ran = test::convert_picture(c.screen, dir, test::pcx_header(f) + test::rle_encode(rows));
        ASSERT_EQ(ran.status, 0) << ran.errors;
        EXPECT_EQ(test::read_file(dir / "OUT.plt"), c.file);
    }
}

TEST(Screens, TheReportAndTheExampleProgramOfEach)
{
    const struct {
        int screen, bits, planes;
        const char* report;
        std::vector<const char*> in_program;
    } cases[] = {
        {1, 2, 1,
         "\nCreated 320 X 200 image with 4 colors. File titled OUT.BSV\nPalette info in OUT.PLT\nLoad in SCREEN 1 "
         "mode.\n\n16391 Bytes written to image file.\n",
         {"SCREEN 1                     ' Always use screen 1\n", "SHELL \"hueup ", "BLOAD \""}},
        {2, 1, 1, "\nCreated 640 X 200 image with 2 colors. File titled", {"SCREEN 2 ", "SHELL \"hueup "}},
        {11, 1, 1, "\nCreated 640 X 480 image with 2 colors. File titled", {"SCREEN 11 ", "SHELL \"hueup "}},
        {7, 1, 4,
         "\nCreated 320 X 200 image with 16 colors.\n Files titled OUT.SV1, OUT.SV2, OUT.SV3 & OUT.SV4\nPalette "
         "info in OUT.PLT.\n\nLoad in SCREEN 7 mode. All four files need to be BLOADed.\n\n",
         {"SCREEN 7        'Always use screen 7\r\n", "OUT &H3C5, 2 ^ i%", "SHELL \"hueup "}},
        {8, 1, 4, "Load in SCREEN 8 mode. All four files", {"SCREEN 8 "}},
        {9, 1, 4, "\nCreated 640 X 350 image with 16 colors.", {"SCREEN 9 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        PcxFields f = layout(c.bits, c.planes, 8, 8);
        // Colours no card of old shows: HUEUP sets them.
        for (size_t i = 0; i < f.colormap.size(); ++i) f.colormap[i] = static_cast<uint8_t>(4 * (i + 1));
        test::write_file("IN.PCX", test::pcx_header(f) + std::string(static_cast<size_t>(8 * c.planes * f.bytes_per_line), '\x11'));
        const test::Ran ran = test::run_with({"--screen=" + std::to_string(c.screen), "IN", "OUT"}, "y");
        ASSERT_EQ(ran.status, 0) << ran.errors;
        EXPECT_NE(ran.text.find(c.report), std::string::npos) << ran.text;
        const std::string program = test::read_file("GRAFLIP.BAS");
        for (const char* line : c.in_program) EXPECT_NE(program.find(line), std::string::npos) << line;
        // The line ends of their kind: CR LF for the plane files' programs, LF for one file's.
        EXPECT_EQ(program.find('\r') != std::string::npos, c.planes == 4);
    }
}

TEST(Screens, ColoursTheCardOfOldShowsAreSetWithoutHueup)
{
    // A SCREEN 1 picture in the background and palette COLOR sets, and a
    // SCREEN 9 one in 16 of the EGA's 64: no HUEUP in the program.
    const auto ega16 = [](int n) { return vga_palette_16[static_cast<size_t>(n)]; };
    const struct {
        int screen, bits, planes;
        std::vector<Dac> colours;
        const char* line;
    } cases[] = {
        {1, 2, 1, {ega16(9), ega16(cga_palettes[1][0]), ega16(cga_palettes[1][1]), ega16(cga_palettes[1][2])},
         "COLOR 9, 1 "},
        {1, 2, 1, {ega16(0), ega16(cga_palettes[0][0]), ega16(cga_palettes[0][1]), ega16(cga_palettes[0][2])},
         "COLOR 0, 0 "},
        {7, 1, 4, {ega16(15), ega16(1), ega16(2), ega16(3), ega16(4), ega16(5), ega16(6), ega16(7), ega16(8),
                   ega16(9), ega16(10), ega16(11), ega16(12), ega16(13), ega16(14), ega16(0)},
         "DATA 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0"},
        {9, 1, 4, {ega_64_colour(63), ega_64_colour(1), ega_64_colour(2), ega_64_colour(3), ega_64_colour(4),
                   ega_64_colour(5), ega_64_colour(20), ega_64_colour(7), ega_64_colour(56), ega_64_colour(57),
                   ega_64_colour(58), ega_64_colour(59), ega_64_colour(60), ega_64_colour(61), ega_64_colour(62),
                   ega_64_colour(0)},
         "DATA 63, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PcxFields f = layout(c.bits, c.planes, 8, 8);
        for (size_t i = 0; i < c.colours.size(); ++i)
            for (size_t k = 0; k < 3; ++k) f.colormap[3 * i + k] = expand_level(c.colours[i][k]);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        // Every colour in use, so that the header's colours are taken.
        std::string data;
        for (int row = 0; row < 8; ++row)
            for (int p = 0; p < c.planes; ++p) data += c.bits == 2 ? "\x1B\x1B" : p % 2 ? "\x33" : "\x55";
        test::write_file("IN.PCX", test::pcx_header(f) + data);
        const test::Ran ran = test::run_with({"--screen=" + std::to_string(c.screen), "IN", "OUT"}, "y");
        ASSERT_EQ(ran.status, 0) << ran.errors;
        const std::string program = test::read_file("GRAFLIP.BAS");
        EXPECT_NE(program.find(c.line), std::string::npos) << program;
        EXPECT_EQ(program.find("hueup"), std::string::npos) << program;
    }
}

TEST(Screens, PcPaintbrushCgaSettingsAreSetWithColourWhereTheyAreColoursOfIt)
{
    // Light cyan, light magenta and white on blue: COLOR's background 1 and
    // palette 1; green, red and brown are no colours COLOR sets bright: HUEUP.
    const struct {
        uint8_t background_byte, palette_byte;
        const char* line;
    } cases[] = {{0x10, 0xE0, "COLOR 1, 1 "}, {0x40, 0xA0, "COLOR 4, 0 "}, {0x40, 0x80, "SHELL \"hueup OUT."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PcxFields f = layout(2, 1, 8, 8);
        f.colormap = {};
        f.colormap[0] = c.background_byte;
        f.colormap[3] = c.palette_byte;
        test::TempDir dir;
        const test::InFolder here(dir.path());
        test::write_file("IN.PCX", test::pcx_header(f) + test::rle_encode(std::string(8 * 2, '\x1B')));
        const test::Ran ran = test::run_with({"--screen=1", "IN", "OUT"}, "y");
        ASSERT_EQ(ran.status, 0) << ran.errors;
        const std::string program = test::read_file("GRAFLIP.BAS");
        EXPECT_NE(program.find(c.line), std::string::npos) << program;
    }
}

TEST(Screens, ARefusedScreenOrLayoutSaysWhich)
{
    const struct {
        std::vector<std::string> args;
        std::string picture;
        int status;
        std::string text, error;
    } cases[] = {
        {{"--screen=5", "IN", "OUT"}, test::pcx_header(layout(1, 4, 8, 8)), 1, "",
         "graflip: --screen takes 1, 2, 7, 8, 9, 11, 12 or 13, the screens graflip writes for, not '5'\n"},
        {{"--screen=x", "IN", "OUT"}, "", 1, "",
         "graflip: --screen takes 1, 2, 7, 8, 9, 11, 12 or 13, the screens graflip writes for, not 'x'\n"},
        {{"IN", "OUT"}, test::pcx_header(layout(2, 1, 8, 8)), 5, std::string(message(Error::wrong_type)),
         "graflip: IN.PCX: 2 bits in 1 plane; --screen=1 takes it (graflip --screen=N PICTURE OUTPUT); "
         "graflip-import -16 or -256 makes one of it\n"},
        {{"IN", "OUT"}, test::pcx_header(layout(1, 1, 8, 8)), 5, std::string(message(Error::wrong_type)),
         "graflip: IN.PCX: 1 bit in 1 plane; --screen=2 or --screen=11 takes it (graflip --screen=N PICTURE "
         "OUTPUT); graflip-import -16 or -256 makes one of it\n"},
        {{"--screen=7", "IN", "OUT"}, test::pcx_header(layout(8, 1, 8, 8)), 5, std::string(message(Error::wrong_type)),
         "graflip: IN.PCX: 8 bits in 1 plane, which SCREEN 7 cannot show (it takes 1 bit in 4 planes); -256 takes "
         "it; graflip-import --screen=7 makes a PCX for SCREEN 7\n"},
        {{"--screen=9", "IN", "OUT"}, test::pcx_header(layout(1, 4, 640, 480)), 7, "PCX File too tall!!\n\n",
         "graflip: IN.PCX: 1 bit in 4 planes, 640 x 480; SCREEN 9 shows at most 640 x 350; graflip-import "
         "--screen=9 scales it to fit\n"},
        {{"--screen=7", "IN", "OUT"}, test::pcx_header(layout(1, 4, 640, 200)), 6, "PCX File too wide!!\n\n",
         "graflip: IN.PCX: 1 bit in 4 planes, 640 x 200; SCREEN 7 shows at most 320 x 200; graflip-import "
         "--screen=7 scales it to fit\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        if (!c.picture.empty()) test::write_file("IN.PCX", c.picture);
        const test::Ran ran = test::run_with(c.args);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.text, c.text);
        EXPECT_EQ(ran.errors, c.error);
        EXPECT_EQ(test::files_in(dir.path()).size(), c.picture.empty() ? 0u : 1u);
    }
    // --screen=N with fewer than two names: the help, as ever.
    std::string pages;
    for (const std::string& page : help_pages()) pages += page;
    EXPECT_EQ(test::run_with({"--screen=7", "IN"}).text, pages);
}

TEST(Screens, A16ColourPictureOfSCREEN7sOr8sSizeIsToldWhichScreenTakesIt)
{
    // Converted for SCREEN 12 without --screen, as ever, with a note.
    const struct {
        std::vector<std::string> screen;
        int width, height;
        std::string note;  // empty: none
    } cases[] = {
        {{}, 320, 200,
         "graflip: note: the picture is 320 x 200, the size of SCREEN 7, and was converted for SCREEN 12, which "
         "shows it small; graflip --screen=7 IN OUT converts it for SCREEN 7\n"},
        {{}, 640, 200,
         "graflip: note: the picture is 640 x 200, the size of SCREEN 8, and was converted for SCREEN 12, which "
         "shows it squashed; graflip --screen=8 IN OUT converts it for SCREEN 8\n"},
        // SCREEN 9's size is SCREEN 12's as graflip has always taken it.
        {{}, 640, 350, ""},
        {{}, 320, 199, ""},
        {{"--screen=12"}, 320, 200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        const PcxFields f = layout(1, 4, c.width, c.height);
        test::write_file("IN.PCX", test::pcx_header(f) + test::rle_encode(std::string(
                                                            static_cast<size_t>(4 * f.bytes_per_line * c.height), '\0')));
        std::vector<std::string> args = c.screen;
        args.insert(args.end(), {"IN", "OUT"});
        const test::Ran ran = test::run_with(args);
        ASSERT_EQ(ran.status, 0) << ran.errors;
        EXPECT_EQ(ran.errors, c.note);
    }
}

}  // namespace
}  // namespace graflip
