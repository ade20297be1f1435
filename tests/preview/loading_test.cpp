// Loading as BLOAD does, finding the files under the output name, picking
// the kind of screen, and the colours: each run on files made byte by byte.
#include <gtest/gtest.h>

#include "preview_support.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::bsave;
using test::counting_bytes;
using test::numbering_palette;

constexpr int memory_256 = 64000;
constexpr int plane_bytes = 38400;

std::string repeated(size_t n, int value)
{
    return std::string(n, static_cast<char>(value));
}

TEST(PreviewLoading, CopiesLengthBytesOrWhatTheFileHoldsAndNoMore)
{
    const struct {
        const char* what;
        uint16_t length;
        size_t file_bytes;
        int shown;  // pixels loaded; the rest stay colour 0
    } cases[] = {
        {"whole screen", 64000, 64000, 64000},
        {"file shorter than length", 64000, 1000, 1000},
        {"bytes past length", 1000, 3000, 1000},
        {"length past the end of memory", 65535, 65535, 64000},
        {"length 0", 0, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "OUT.BSV", bsave(c.length, counting_bytes(c.file_bytes)));
        test::write_file(dir / "OUT.plt", numbering_palette(256));
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");

        const test::RgbImage png = test::read_png_rgb(dir / "OUT.png");
        ASSERT_EQ(png.width, 320);
        ASSERT_EQ(png.height, 200);
        int wrong = 0;
        for (int j = 0; j < memory_256; ++j) {
            const int want = j < c.shown ? j % 255 + 1 : 0;
            if (test::colour_number(png, j % 320, j / 320) != want && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << j << " shows " << test::colour_number(png, j % 320, j / 320);
        }
    }
}

TEST(PreviewLoading, EachPlaneLoadsOnItsOwnAndGivesOneBit)
{
    test::TempDir dir;
    test::write_file(dir / "OUT.SV1", bsave(plane_bytes, repeated(plane_bytes, 0xFF)));  // bit 0
    test::write_file(dir / "OUT.SV2", bsave(plane_bytes, repeated(80, 0xFF)));           // bit 1, row 0
    test::write_file(dir / "OUT.SV3", bsave(plane_bytes, ""));                           // bit 2, none
    test::write_file(dir / "OUT.SV4", bsave(1, repeated(plane_bytes, 0x81)));           // bit 3, one byte
    test::write_file(dir / "OUT.plt", numbering_palette(16));
    const test::Previewed run = test::run_preview({dir / "OUT"});
    ASSERT_EQ(run.status, 0) << run.err;

    const test::RgbImage png = test::read_png_rgb(dir / "OUT.png");
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    // Bit 7 of a byte is its leftmost pixel.
    EXPECT_EQ(test::colour_number(png, 0, 0), 1 + 2 + 8);
    EXPECT_EQ(test::colour_number(png, 1, 0), 1 + 2);
    EXPECT_EQ(test::colour_number(png, 7, 0), 1 + 2 + 8);
    EXPECT_EQ(test::colour_number(png, 8, 0), 1 + 2);
    EXPECT_EQ(test::colour_number(png, 639, 0), 1 + 2);
    EXPECT_EQ(test::colour_number(png, 0, 1), 1);
    EXPECT_EQ(test::colour_number(png, 639, 479), 1);
}

TEST(PreviewLoading, RefusesDamagedOrMissingFiles)
{
    const std::string good_bsv = bsave(memory_256, counting_bytes(memory_256));
    const std::string good_plane = bsave(plane_bytes, repeated(plane_bytes, 0x55));
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> files;
        const char* message;
    } cases[] = {
        {"marker", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFE)}}, "first byte is 0xFE, not 0xFD"},
        {"segment", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFD, 0xB800)}}, "segment 0xB800, not 0xA000"},
        {"offset", {{"OUT.BSV", bsave(10, "abcdefghij", 0xFD, 0xA000, 16)}}, "offset 0x0010, not 0"},
        {"shorter than a header", {{"OUT.BSV", std::string("\xFD\x00\xA0\x00", 4)}}, "4 bytes long"},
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
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(test::file_exists(dir / "OUT.png"));
    }
}

TEST(PreviewLoading, WithoutAPaletteFileShowsTheDefaultVgaColours)
{
    // Colour numbers and what the VGA BIOS sets them to, as 8-bit colours.
    const struct {
        int number;
        std::vector<int> rgb;
    } vga_256[] = {
        {0, {0, 0, 0}},          {1, {0, 0, 0xAA}},         {6, {0xAA, 0x55, 0}},
        {8, {0x55, 0x55, 0x55}}, {15, {0xFF, 0xFF, 0xFF}},  {16, {0, 0, 0}},
        {17, {0x14, 0x14, 0x14}}, {23, {0x61, 0x61, 0x61}}, {31, {0xFF, 0xFF, 0xFF}},
        {32, {0, 0, 0xFF}},      {36, {0xFF, 0, 0xFF}},     {40, {0xFF, 0, 0}},
        {44, {0xFF, 0xFF, 0}},   {48, {0, 0xFF, 0}},        {52, {0, 0xFF, 0xFF}},
        {55, {0, 0x41, 0xFF}},   {56, {0x7D, 0x7D, 0xFF}},  {80, {0xB6, 0xB6, 0xFF}},
        {104, {0, 0, 0x71}},     {128, {0x38, 0x38, 0x71}}, {152, {0x51, 0x51, 0x71}},
        {176, {0, 0, 0x41}},     {200, {0x20, 0x20, 0x41}}, {224, {0x2C, 0x2C, 0x41}},
        {247, {0x2C, 0x30, 0x41}}, {248, {0, 0, 0}},        {255, {0, 0, 0}},
    };
    {
        test::TempDir dir;
        std::string bytes(256, '\0');
        for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
        test::write_file(dir / "OUT.BSV", bsave(256, bytes));
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("default 256 VGA colours"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;

        const test::RgbImage png = test::read_png_rgb(dir / "OUT.png");
        ASSERT_EQ(png.width, 320);
        for (const auto& c : vga_256) EXPECT_EQ(test::rgb_at(png, c.number, 0), c.rgb) << c.number;
    }
    {
        // Pixel 0 colour 6 (planes 1 and 2), pixel 1 colour 9 (planes 0 and 3).
        test::TempDir dir;
        test::write_file(dir / "OUT.SV1", bsave(1, "\x40"));
        test::write_file(dir / "OUT.SV2", bsave(1, "\x80"));
        test::write_file(dir / "OUT.SV3", bsave(1, "\x80"));
        test::write_file(dir / "OUT.SV4", bsave(1, "\x40"));
        const test::Previewed run = test::run_preview({dir / "OUT"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("default 16 VGA colours"), std::string::npos) << run.err;

        const test::RgbImage png = test::read_png_rgb(dir / "OUT.png");
        ASSERT_EQ(png.width, 640);
        EXPECT_EQ(test::rgb_at(png, 0, 0), (std::vector<int>{0xAA, 0x55, 0}));
        EXPECT_EQ(test::rgb_at(png, 1, 0), (std::vector<int>{0x55, 0x55, 0xFF}));
        EXPECT_EQ(test::rgb_at(png, 2, 0), (std::vector<int>{0, 0, 0}));
    }
}

TEST(PreviewLoading, WithBothKindsThePaletteFileDecides)
{
    const struct {
        const char* what;
        std::string palette;  // empty: no palette file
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
        EXPECT_NE(run.err.find("both"), std::string::npos) << run.err;
        EXPECT_EQ(test::read_png_rgb(dir / "OUT.png").width, c.width);
    }
}

TEST(PreviewLoading, FindsFilesAsGraflipNamesThem)
{
    // The name is cut at its first '.', its files found in any case, and
    // the PNG named after the cut name.
    test::TempDir dir;
    test::write_file(dir / "sunset.bsv", bsave(3, "\x01\x02\x03"));
    test::write_file(dir / "Sunset.Plt", numbering_palette(256));
    const test::Previewed run = test::run_preview({dir / "SUNSET.PCX"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const test::RgbImage png = test::read_png_rgb(dir / "SUNSET.png");
    ASSERT_EQ(png.width, 320);
    EXPECT_EQ(test::colour_number(png, 2, 0), 3);

    // At most 8 bytes before the extension.
    test::write_file(dir / "LANDSCAP.BSV", bsave(0, ""));
    EXPECT_EQ(test::run_preview({dir / "landscape"}).status, 0);
    EXPECT_TRUE(test::file_exists(dir / "landscap.png"));
}

}  // namespace
}  // namespace graflip
