// Loading as BLOAD does, finding the files under the output name, picking
// the kind of screen, and the colours: on files made byte by byte, and on
// what graflip wrote.
#include <gtest/gtest.h>

#include <tuple>

#include "preview/bload.h"
#include "preview_support.h"
#include "support/png_read.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::bsave;
using test::counting_bytes;
using test::numbering_palette;

// Writes BSAVE images and palette files into temporary directories and checks what the preview
// makes of them at two levels: the loading functions called directly, for memory and pixels, and
// whole runs of graflip-preview, for status, messages and the PNG. A run is given an output name,
// mostly OUT, and must find the image and palette files itself and choose the screen from them,
// unless --screen names one. Refusals are expected on standard error with no PNG left behind,
// while notes go to standard output and the run still succeeds.
constexpr int memory_256 = 64000;
// One bit for each pixel of 640 x 480: 80 bytes a row, 480 rows.
constexpr int plane_bytes = 38400;

// Takes the value as an int so that callers can write bytes such as 0xFF, above the range of a
// signed char, without a cast of their own.
std::string repeated(size_t n, int value)
{
    return std::string(n, static_cast<char>(value));
}

TEST(Bload, CopiesLengthBytesAndNoMore)
{
    // A file shorter than its length is refused (PreviewLoading below).
    const struct {
        const char* what;
        // The length the header declares, set apart from the bytes that really follow it; 65535 is
        // the most its 16 bits can say.
        uint16_t length;
        size_t file_bytes;
        size_t loaded;  // bytes copied; the rest of memory stays 0
    } cases[] = {
        {"whole screen", 64000, 64000, 64000},
        {"bytes past length", 1000, 3000, 1000},
        {"length past the end of memory", 65535, 65535, 64000},
        {"length 0", 0, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "OUT.BSV", bsave(c.length, counting_bytes(c.file_bytes)));
        const std::vector<uint8_t> memory = preview::bload(dir / "OUT.BSV", memory_256, vga_segment);
        // The count loaded is the least of the declared length, the bytes in the file and the
        // 64000 of memory, so a length of 1000 with 3000 bytes gives 1000 bytes and 63000 zeros.
        const std::string expected = counting_bytes(c.loaded) + std::string(memory_256 - c.loaded, '\0');
        // Compared inside EXPECT_TRUE, so that a failure does not print two strings of 64000
        // bytes.
        EXPECT_TRUE(std::string(memory.begin(), memory.end()) == expected);
    }
}

TEST(LoadScreen, EachPlaneLoadsOnItsOwnAndGivesOneBit)
{
    test::TempDir dir;
    test::write_file(dir / "OUT.SV1", bsave(plane_bytes, repeated(plane_bytes, 0xFF)));  // bit 0
    // 80 bytes are exactly one row of 640 pixels, so this plane must stop at the end of row 0.
    test::write_file(dir / "OUT.SV2", bsave(80, repeated(80, 0xFF)));                    // bit 1, row 0
    test::write_file(dir / "OUT.SV3", bsave(0, ""));                                     // bit 2, none
    // The file holds a whole plane but declares 1 byte. 0x81 sets the first and last bits of that
    // byte, so bit 3 may appear at pixels 0 and 7 and nowhere else.
    test::write_file(dir / "OUT.SV4", bsave(1, repeated(plane_bytes, 0x81)));           // bit 3, one byte
    const preview::Screen s =
        preview::load_screen(screen_12, {dir / "OUT.SV1", dir / "OUT.SV2", dir / "OUT.SV3", dir / "OUT.SV4"});
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    const auto at = [&](int x, int y) { return s.colour[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; };
    // Bit 7 of a byte is its leftmost pixel.
    EXPECT_EQ(at(0, 0), 1 + 2 + 8);
    // Pixel 1 falls in the zero bits of 0x81, so bit 3 is missing here.
    EXPECT_EQ(at(1, 0), 1 + 2);
    EXPECT_EQ(at(7, 0), 1 + 2 + 8);
    // The second 0x81 in SV4 lies past its declared length; had it been loaded, this pixel would
    // be 11 instead of 3.
    EXPECT_EQ(at(8, 0), 1 + 2);
    EXPECT_EQ(at(639, 0), 1 + 2);
    // Row 1 is past the 80 bytes of SV2, which leaves plane 0 alone.
    EXPECT_EQ(at(0, 1), 1);
    EXPECT_EQ(at(639, 479), 1);
}

TEST(LoadScreen, OneByteAPixelFor256Colours)
{
    test::TempDir dir;
    test::write_file(dir / "OUT.BSV", bsave(64000, counting_bytes(64000)));
    const preview::Screen s = preview::load_screen(screen_13, {dir / "OUT.BSV"});
    ASSERT_EQ(s.width, 320);
    ASSERT_EQ(s.height, 200);
    // Pixels run row by row in the order of the file, without padding, so the whole screen equals
    // the file's data.
    EXPECT_TRUE(std::string(s.colour.begin(), s.colour.end()) == counting_bytes(64000));
}

TEST(PreviewLoading, RefusesDamagedOrMissingFiles)
{
    const std::string good_bsv = bsave(memory_256, counting_bytes(memory_256));
    // Cut to 7 + 1000 bytes in one case below, it keeps a header that declares 38400 and so no
    // longer matches its data.
    const std::string good_plane = bsave(plane_bytes, repeated(plane_bytes, 0x55));
    // Each case spoils one thing in files that are otherwise accepted. A palette file is a count
    // byte, one less than the number of colours, then 3 bytes a colour: 49 bytes for 16 and 769
    // for 256. Hence 48, 50 and 770 are each one byte out, and a count byte of 15 in a file of 769
    // is refused because its size calls for 255.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> files;
        // A part of the message, enough to show that the run was refused for this reason and not
        // for another.
        const char* message;
    } cases[] = {
        {"marker", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFE)}}, "first byte is 0xFE, not 0xFD"},
        {"segment", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFD, 0x1234)}}, "segment 0x1234, not 0xA000"},
        {"offset", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFD, 0xA000, 16)}}, "offset 0x0010, not 0"},
        {"shorter than a header", {{"OUT.BSV", std::string("\xFD\x00\xA0\x00", 4)}}, "4 bytes long"},
        {"shorter than its length", {{"OUT.BSV", bsave(64000, counting_bytes(63999))}},
         "OUT.BSV is shorter than its header says: it holds 63999 of the 64000 bytes its header declares"},
        {"a length past the screen, the screen's bytes there", {{"OUT.BSV", bsave(65535, counting_bytes(64000))}},
         "it holds 64000 of the 65535 bytes"},
        {"a plane file cut short",
         {{"OUT.SV1", good_plane}, {"OUT.SV2", good_plane}, {"OUT.SV3", good_plane.substr(0, 7 + 1000)},
          {"OUT.SV4", good_plane}},
         "OUT.SV3 is shorter than its header says: it holds 1000 of the 38400 bytes"},
        {"a bad plane file",
         {{"OUT.SV1", good_plane}, {"OUT.SV2", bsave(10, "abcdefghij", 0xFD, 0xA000, 80)},
          {"OUT.SV3", good_plane}, {"OUT.SV4", good_plane}},
         "OUT.SV2 is not a BSAVE image"},
        {"a missing plane file",
         {{"OUT.SV1", good_plane}, {"OUT.SV2", good_plane}, {"OUT.SV4", good_plane}},
         "OUT.SV3 is missing"},
        {"no image files", {{"OUT.plt", numbering_palette(256)}}, "no image files under"},
        {"palette of 48 bytes", {{"OUT.BSV", good_bsv}, {"OUT.plt", numbering_palette(16).substr(0, 48)}},
         "48 bytes long"},
        {"palette of 50 bytes", {{"OUT.BSV", good_bsv}, {"OUT.plt", numbering_palette(16) + "x"}},
         "50 bytes long"},
        {"palette of 770 bytes", {{"OUT.BSV", good_bsv}, {"OUT.plt", numbering_palette(256) + "x"}},
         "770 bytes long"},
        {"empty palette", {{"OUT.BSV", good_bsv}, {"OUT.plt", ""}}, "0 bytes long"},
        {"palette's count byte", {{"OUT.BSV", good_bsv}, {"OUT.plt", "\x0F" + numbering_palette(256).substr(1)}},
         "first byte is 15, not 255"},
        {"16 colours for a .BSV", {{"OUT.BSV", good_bsv}, {"OUT.plt", numbering_palette(16)}},
         "holds 16 colours"},
        {"256 colours for planes",
         {{"OUT.SV1", good_plane}, {"OUT.SV2", good_plane}, {"OUT.SV3", good_plane},
          {"OUT.SV4", good_plane}, {"OUT.plt", numbering_palette(256)}},
         "holds 256 colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        for (const auto& [name, bytes] : c.files) test::write_file(dir / name, bytes);
        const test::Previewed run = test::run_preview({dir / "OUT"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The first newline must also be the last byte, so the message is a single, ended line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
        // The refusal must come before any picture is written.
        EXPECT_FALSE(test::file_exists(dir / "OUT.png"));
    }
}

TEST(PreviewLoading, WithoutAPaletteFileShowsTheDefaultVgaColours)
{
    // The whole table is held in format/vga_palette_test.cpp; here, that a
    // preview shows it, as 8-bit colours.
    using Rgb = std::array<uint8_t, 3>;
    {
        test::TempDir dir;
        std::string bytes(256, '\0');
        // Pixel i of the top row gets colour i, so one short file uses all 256 colours; 256 pixels
        // fit in a row of 320.
        for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
        test::write_file(dir / "OUT.BSV", bsave(256, bytes));
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Notes, not refusals: on standard output. A .BSV this short could
        // be SCREEN 11's too.
        EXPECT_EQ(run.out, (dir / "OUT.BSV") + " is shown as SCREEN 13's 256 colours; --screen=11 shows it as SCREEN "
                                                "11's 2 colours\nno palette file " +
                               (dir / "OUT.plt") + "; showing the default 256 colours of SCREEN 13\n");
        EXPECT_EQ(run.err, "");

        const test::StoredPng png = test::read_stored_png_file(dir / "OUT.png");
        ASSERT_EQ(png.fault, "");
        ASSERT_EQ(png.width, 320);
        ASSERT_EQ(png.palette.size(), 256u);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(png.at(i, 0), i);
        // These agree with 6-bit levels whose top two bits are repeated at the bottom: 42 gives
        // 168 + 2 = 0xAA, 16 gives 64 + 1 = 0x41, and 63 gives 0xFF.
        EXPECT_EQ(png.palette[1], (Rgb{0, 0, 0xAA}));
        EXPECT_EQ(png.palette[17], (Rgb{0x14, 0x14, 0x14}));
        EXPECT_EQ(png.palette[55], (Rgb{0, 0x41, 0xFF}));
        EXPECT_EQ(png.palette[247], (Rgb{0x2C, 0x30, 0x41}));
        EXPECT_EQ(png.palette[255], (Rgb{0, 0, 0}));
    }
    {
        // Pixel 0 colour 6 (planes 1 and 2), pixel 1 colour 9 (planes 0 and 3).
        test::TempDir dir;
        // 0x40 is the second pixel from the left and 0x80 the first. Pixel 0 thus adds up to 2 + 4
        // = 6 and pixel 1 to 1 + 8 = 9.
        test::write_file(dir / "OUT.SV1", bsave(1, "\x40"));
        test::write_file(dir / "OUT.SV2", bsave(1, "\x80"));
        test::write_file(dir / "OUT.SV3", bsave(1, "\x80"));
        test::write_file(dir / "OUT.SV4", bsave(1, "\x40"));
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("showing the default 16 colours of SCREEN 12"), std::string::npos) << run.out;

        const test::StoredPng png = test::read_stored_png_file(dir / "OUT.png");
        ASSERT_EQ(png.fault, "");
        ASSERT_EQ(png.width, 640);
        ASSERT_EQ(png.palette.size(), 16u);
        EXPECT_EQ(png.at(0, 0), 6);
        EXPECT_EQ(png.at(1, 0), 9);
        // No plane sets a bit here: this is memory the 1-byte files leave at 0, or a zero bit
        // within their byte.
        EXPECT_EQ(png.at(2, 0), 0);
        // Colour 6 is the VGA's brown, with green at 0x55 where a dark yellow would have 0xAA.
        EXPECT_EQ(png.palette[6], (Rgb{0xAA, 0x55, 0}));
        EXPECT_EQ(png.palette[9], (Rgb{0x55, 0x55, 0xFF}));
        EXPECT_EQ(png.palette[0], (Rgb{0, 0, 0}));
    }
}

TEST(PreviewLoading, WithBothKindsThePaletteFileDecides)
{
    const struct {
        const char* what;
        std::string palette;  // empty: no palette file
        // The width tells which files were shown: 640 for the planes, 320 for the .BSV. Without a
        // palette file the .BSV is taken.
        int width;
    } cases[] = {
        {"16 colours", numbering_palette(16), 640},
        {"256 colours", numbering_palette(256), 320},
        {"no palette file", "", 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "OUT.BSV", bsave(10, counting_bytes(10)));
        for (const char* plane : {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4"})
            test::write_file(dir / plane, bsave(10, counting_bytes(10)));
        if (!c.palette.empty()) test::write_file(dir / "OUT.plt", c.palette);
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Having both kinds is not a fault, but the run must say so whichever it shows.
        EXPECT_NE(run.out.find("both"), std::string::npos) << run.out;
        EXPECT_EQ(test::read_stored_png_file(dir / "OUT.png").width, c.width);
    }
}

TEST(PreviewLoading, FindsFilesAsGraflipNamesThem)
{
    // The name is cut at its first '.', its files found in any case, and
    // the PNG named after the cut name.
    test::TempDir dir;
    // The image, the palette and the name asked for differ in case from one another, so a lookup
    // by exact name would find neither file.
    test::write_file(dir / "sunset.bsv", bsave(3, "\x01\x02\x03"));
    test::write_file(dir / "Sunset.Plt", numbering_palette(256));
    const test::Previewed run = test::run_preview({dir / "SUNSET.PCX"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const test::StoredPng png = test::read_stored_png_file(dir / "SUNSET.png");
    ASSERT_EQ(png.width, 320);
    // The third data byte is the third pixel, which shows that the lower-case image was the one
    // loaded.
    EXPECT_EQ(png.at(2, 0), 3);
    EXPECT_EQ(png.palette, test::shown_colours(numbering_palette(256)));

    // At most 8 bytes before the extension.
    test::write_file(dir / "LANDSCAP.BSV", bsave(0, ""));
    // "landscape" has nine letters and is cut to "landscap". The image is found in upper case, yet
    // the PNG keeps the case of the name asked for. A length of 0 is accepted as an empty screen.
    EXPECT_EQ(test::run_preview({dir / "landscape"}).status, 0);
    EXPECT_TRUE(test::file_exists(dir / "landscap.png"));
}

TEST(PreviewLoading, ShowsWhatGraflipWrote)
{
    // Converted in-process, previewed, and the PNG read back by libpng: an
    // 8-bit indexed picture of the screen the files put up, in the colours
    // of the palette file.
    for (const auto& [picture, mode, images] :
         {std::tuple{"c16-640x350.pcx", &screen_12, std::vector<std::string>{"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4"}},
          std::tuple{"c256-320x200-im.pcx", &screen_13, std::vector<std::string>{"OUT.BSV"}}}) {
        SCOPED_TRACE(picture);
        test::TempDir dir;
        ASSERT_EQ(test::convert_picture(dir, test::read_file(std::string(GRAFLIP_FIXTURES "/") + picture)).status, 0);
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // With one kind of image and a palette file of matching size there is nothing to choose or
        // assume, so no note is due.
        EXPECT_EQ(run.out, "");

        const test::StoredPng png = test::read_stored_png_file(dir / "OUT.png");
        ASSERT_EQ(png.fault, "");
        // Colour type 3 is PNG's indexed colour, where each pixel is a place in the palette.
        EXPECT_EQ(png.colour_type, 3);
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.palette, test::shown_colours(test::read_file(dir / "OUT.plt")));
        std::vector<std::string> paths;
        for (const std::string& name : images) paths.push_back(dir / name);
        // The expected pixels come from the loader itself, which the LoadScreen tests above hold
        // to known bytes; this test is about what reaches the PNG. The plane files must be given
        // in order, lowest bit first.
        const preview::Screen screen = preview::load_screen(*mode, paths);
        EXPECT_EQ(png.width, screen.width);
        EXPECT_EQ(png.height, screen.height);
        EXPECT_TRUE(png.pixels == screen.colour);
    }
}

using Files = std::vector<std::pair<const char*, std::string>>;

// graflip-preview OPTIONS... OUT, with these files in dir.
test::Previewed preview_of(const test::TempDir& dir, const Files& files, std::vector<std::string> args)
{
    for (const auto& [name, bytes] : files) test::write_file(dir / name, bytes);
    // The options are a copy, so adding the output name at the end leaves the caller's case as it
    // was.
    args.push_back(dir / "OUT");
    return test::run_preview(args);
}

TEST(PreviewLoading, EachScreenByItsFilesPaletteAndAsked)
{
    // A .BSV at B800 is the CGA's: SCREEN 1 with 4 colours, else 2; one at
    // A000 with 2 colours SCREEN 11; --screen=N shows plane files as that
    // screen, and says so where they hold more than it shows; --aspect=4:3
    // draws any screen at 640 x 480.
    const std::string cga = bsave(0x4000, std::string(0x4000, '\x1B'), 0xFD, 0xB800);
    // 8000 bytes are a full plane of 320 x 200 at one bit a pixel. Asked as SCREEN 9, whose plane
    // takes 80 * 350 = 28000, the same files fill only a part and are still accepted.
    const std::string planes = bsave(8000, repeated(8000, 0xF0));
    const std::string vga_planes = bsave(38400, repeated(38400, 0xF0));
    const struct {
        const char* what;
        Files files;
        std::vector<std::string> options;
        int width, height;
        // The PNG's palette must have just the screen's colours, not be filled up to 256.
        size_t colours;
        const char* note = nullptr;  // among the notes; without one, none on memory
    } cases[] = {
        {"CGA, 4 colours", {{"OUT.BSV", cga}, {"OUT.plt", numbering_palette(4)}}, {}, 320, 200, 4},
        {"CGA, 2 colours", {{"OUT.BSV", cga}, {"OUT.plt", numbering_palette(2)}}, {}, 640, 200, 2},
        {"CGA, no palette file", {{"OUT.BSV", cga}}, {}, 640, 200, 2},
        {"CGA asked as SCREEN 1", {{"OUT.BSV", cga}}, {"--screen=1"}, 320, 200, 4},
        {"A000, 2 colours", {{"OUT.BSV", bsave(38400, counting_bytes(38400))}, {"OUT.plt", numbering_palette(2)}},
         {}, 640, 480, 2},
        {"planes asked as SCREEN 7", {{"OUT.SV1", planes}, {"OUT.SV2", planes}, {"OUT.SV3", planes}, {"OUT.SV4", planes}},
         {"--screen=7"}, 320, 200, 16},
        {"planes asked as SCREEN 9", {{"OUT.SV1", planes}, {"OUT.SV2", planes}, {"OUT.SV3", planes}, {"OUT.SV4", planes}},
         {"--screen=9"}, 640, 350, 16},
        {"SCREEN 12's planes asked as SCREEN 7",
         {{"OUT.SV1", vga_planes}, {"OUT.SV2", vga_planes}, {"OUT.SV3", vga_planes}, {"OUT.SV4", vga_planes}},
         {"--screen=7"}, 320, 200, 16,
         "OUT.SV4 hold up to 38400 bytes each, more than the 8000 of SCREEN 7's memory: only those are shown\n"},
        {"SCREEN 13's file asked as SCREEN 1", {{"OUT.BSV", bsave(64000, counting_bytes(64000), 0xFD, 0xB800)}},
         {"--screen=1"}, 320, 200, 4,
         "OUT.BSV holds 64000 bytes, more than the 16384 of SCREEN 1's memory: only those are shown\n"},
        {"as a 4:3 monitor shows it", {{"OUT.BSV", cga}, {"OUT.plt", numbering_palette(4)}}, {"--aspect=4:3"}, 640,
         480, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Previewed run = preview_of(dir, c.files, c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const test::StoredPng png = test::read_stored_png_file(dir / "OUT.png");
        ASSERT_EQ(png.fault, "");
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.palette.size(), c.colours);
        // Other notes, such as the one on a missing palette file, are allowed in cases without a
        // note of their own; only talk of memory too small for the file is ruled out.
        if (c.note) EXPECT_NE(run.out.find(c.note), std::string::npos) << run.out;
        else EXPECT_EQ(run.out.find("'s memory"), std::string::npos) << run.out;
    }
}

TEST(PreviewLoading, TheCgasRowsFromBothBanks)
{
    // Row 0 from offset 0, row 1 from 2000h, row 2 from 80; two bits a
    // pixel in SCREEN 1, the leftmost the top ones.
    std::string memory(0x4000, '\0');
    // 0x1B is 00 01 10 11 in pairs of bits, 0xE4 is 11 10 01 00, and 0x40 is 01 00 00 00. The
    // three rows differ, so a wrong bank or row length shows up.
    memory[0] = '\x1B';           // row 0: 0, 1, 2, 3
    memory[0x2000] = '\xE4';      // row 1: 3, 2, 1, 0
    // A row of 320 pixels at two bits takes 80 bytes, so row 2 is the second row of the first
    // bank.
    memory[80] = '\x40';          // row 2: 1, 0, 0, 0
    test::TempDir dir;
    test::write_file(dir / "OUT.BSV", bsave(0x4000, memory, 0xFD, 0xB800));
    // The 4 colours are what make this SCREEN 1; without the palette file the same image would be
    // shown as SCREEN 2, 640 pixels wide.
    test::write_file(dir / "OUT.plt", numbering_palette(4));
    ASSERT_EQ(test::run_preview({dir / "OUT"}).status, 0);
    const test::StoredPng png = test::read_stored_png_file(dir / "OUT.png");
    ASSERT_EQ(png.fault, "");
    const std::vector<int> rows[] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(png.at(x, y), rows[y][static_cast<size_t>(x)]) << x << ", " << y;
}

TEST(PreviewLoading, AScreenTheFilesDoNotFitIsRefused)
{
    const std::string cga = bsave(0x4000, std::string(0x4000, '\x1B'), 0xFD, 0xB800);
    // Asking for a screen does not lift the checks on the files: the segment must be that
    // screen's, and SCREEN 9 needs plane files even where a .BSV is present.
    const struct {
        const char* what;
        Files files;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"16 colours for the CGA", {{"OUT.BSV", cga}, {"OUT.plt", numbering_palette(16)}}, {},
         "OUT.plt holds 16 colours, but "},
        {"an A000 file asked as SCREEN 1", {{"OUT.BSV", bsave(100, counting_bytes(100))}}, {"--screen=1"},
         "segment 0xA000, not 0xB800"},
        {"one file asked as SCREEN 9", {{"OUT.BSV", cga}}, {"--screen=9"}, "OUT.SV1 is missing"},
        {"no such screen", {{"OUT.BSV", cga}}, {"--screen=3"}, "--screen takes 1, 2, 7, 8, 9, 11, 12 or 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Previewed run = preview_of(dir, c.files, c.options);
        // Any failing status will do here, as one case is refused for its option and the others
        // for their files.
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(test::file_exists(dir / "OUT.png"));
    }
}

}  // namespace
}  // namespace graflip
