// Pictures in: files that real encoders wrote (Pillow, ImageMagick,
// netpbm; see tests/fixtures/import/README.md), decoded to the pixels their
// source had, or to what netpbm's pcxtoppm makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "format/fault.h"
#include "format/pcx_header.h"
#include "picture/given_palette.h"
#include "picture/read_picture.h"
#include "picture_support.h"

namespace graflip::picture::test {
namespace {

// Pixels that differ, for a message; empty when the colours are equal.
std::string differences(const Picture& got, const Picture& want, bool alpha = false)
{
    if (got.width != want.width || got.height != want.height)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", want " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    std::string out;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            for (int c = 0; c < (alpha ? 4 : 3); ++c)
                if (got.pixel(x, y)[c] != want.pixel(x, y)[c] && out.size() < 200)
                    out += " (" + std::to_string(x) + "," + std::to_string(y) + ")[" + std::to_string(c) + "]=" +
                           std::to_string(got.pixel(x, y)[c]) + " want " + std::to_string(want.pixel(x, y)[c]);
    return out;
}

bool opaque(const Picture& p)
{
    for (size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] != 255) return false;
    return true;
}

TEST(Reading, EachFormatGivesItsSourcesPixels)
{
    const Picture colours = read_pnm(fixture("source-colours.ppm"));
    const Picture grey = read_pnm(fixture("source-grey.pgm"));
    const struct {
        const char* file;
        const Picture& source;
    } cases[] = {
        {"png-rgb-pil.png", colours},     {"png-palette-pil.png", colours}, {"png-16bit-im.png", colours},
        {"png-grey-im.png", grey},        {"bmp-rgb-im.bmp", colours},      {"bmp-palette-pil.bmp", colours},
        {"tga-pil.tga", colours},         {"tga-rle-pil.tga", colours},      {"ppm-netpbm.ppm", colours},
        {"pgm-netpbm.pgm", grey},         {"ppm-16bit-netpbm.ppm", colours}, {"pgm-16bit-netpbm.pgm", grey},
    };
    for (const auto& c : cases) {
        const Picture got = read_picture(fixture(c.file));
        EXPECT_EQ(differences(got, c.source), "") << c.file;
        EXPECT_TRUE(opaque(got)) << c.file;
    }
}

TEST(Reading, JpegComesCloseToItsSource)
{
    const Picture source = read_pnm(fixture("source-colours.ppm"));
    const Picture got = read_picture(fixture("jpeg-pil.jpg"));
    ASSERT_EQ(got.width, source.width);
    ASSERT_EQ(got.height, source.height);
    double error = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i)
        if (i % 4 != 3) error += std::abs(got.rgba[i] - source.rgba[i]);
    EXPECT_LT(error / (3.0 * got.width * got.height), 12.0);
}

TEST(Reading, AlphaComesThrough)
{
    // Alpha 0 down column 4 and along row 2, 200 in column 9, else 255.
    const Picture colours = read_pnm(fixture("source-colours.ppm"));
    const Picture rgba = read_picture(fixture("png-rgba-pil.png"));
    ASSERT_EQ(differences(rgba, colours), "");
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            const int want = x == 4 || y == 2 ? 0 : x == 9 ? 200 : 255;
            EXPECT_EQ(rgba.pixel(x, y)[3], want) << x << "," << y;
            EXPECT_EQ(transparent(rgba.pixel(x, y)), want == 0);
        }

    Picture grey = read_pnm(fixture("png-grey-alpha-im.ref.pgm"));
    const Picture alpha = read_pnm(fixture("png-grey-alpha-im.alpha.pgm"));
    for (size_t i = 0; i < grey.rgba.size(); i += 4) grey.rgba[i + 3] = alpha.rgba[i];
    EXPECT_EQ(differences(read_picture(fixture("png-grey-alpha-im.png")), grey, true), "");
}

// A palette PNG's tRNS and a GIF's transparent index: the pixels of one of
// the source's colours, and only those, are see-through; the GIF is read
// at its first frame (the second is all black).
TEST(Reading, OneTransparentColour)
{
    const Picture source = read_pnm(fixture("source-colours.ppm"));
    for (const char* file : {"png-palette-trns-pil.png", "gif-pil.gif"}) {
        const Picture got = read_picture(fixture(file));
        ASSERT_EQ(got.width, source.width) << file;
        std::set<std::array<uint8_t, 3>> clear, solid;
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x) {
                const uint8_t* s = source.pixel(x, y);
                const uint8_t* g = got.pixel(x, y);
                (g[3] == 0 ? clear : solid).insert({s[0], s[1], s[2]});
                if (g[3] != 0) {
                    EXPECT_TRUE(g[0] == s[0] && g[1] == s[1] && g[2] == s[2] && g[3] == 255) << file;
                }
            }
        EXPECT_EQ(clear.size(), 1u) << file;
        for (const auto& c : clear) EXPECT_EQ(solid.count(c), 0u) << file;
    }
}

TEST(Reading, EachPcxLayoutAsPcxtoppmReadsIt)
{
    // bits x planes, by the encoder that wrote them; padding: ppmtopcx
    // writes 3 bytes a line for 17 pixels of 1 bit, Pillow 4.
    for (const char* name : {"pcx-1x1-netpbm", "pcx-1x1-pil", "pcx-1x1-zero", "pcx-1x2-netpbm", "pcx-1x3-netpbm",
                             "pcx-1x4-netpbm", "pcx-2x1-netpbm", "pcx-2x1-zero", "pcx-4x1-netpbm", "pcx-8x1-netpbm",
                             "pcx-8x1-pil", "pcx-8x1-grey-pil", "pcx-8x3-netpbm", "pcx-8x3-im"}) {
        const std::string file = std::string(name) + ".pcx";
        if (std::string(name) == "pcx-2x1-zero") continue;  // below
        const Picture got = read_picture(fixture(file));
        EXPECT_EQ(differences(got, read_pnm(fixture(std::string(name) + ".ref.ppm"))), "") << file;
    }
    // ImageMagick's fourth plane is the alpha of its source.
    const Picture rgba = read_picture(fixture("pcx-8x4-im.pcx"));
    EXPECT_EQ(differences(rgba, read_picture(fixture("source-alpha.png")), true), "");
}

// Headers that do not hold red, green, blue: whatever colours the reader
// gives, pixels that differ keep different colours (as the VGA shows them,
// in 6 bits), where they are the same.
TEST(Reading, OldHeadersKeepTheDrawing)
{
    const Picture drawing = read_picture(fixture("pcx-2x1-netpbm.pcx"));
    for (const char* file : {"pcx-2x1-zero.pcx", "pcx-2x1-cga.pcx", "pcx-1x1-zero.pcx"}) {
        const Picture got = read_picture(fixture(file));
        const Picture& was = std::string(file) == "pcx-1x1-zero.pcx" ? read_picture(fixture("pcx-1x1-netpbm.pcx")) : drawing;
        ASSERT_EQ(got.width, was.width);
        for (int a = 0; a < got.width * got.height; ++a)
            for (int b = 0; b < got.width * got.height; ++b) {
                const auto six = [](const Picture& p, int i) {
                    const uint8_t* v = p.rgba.data() + 4 * i;
                    return std::array<int, 3>{v[0] >> 2, v[1] >> 2, v[2] >> 2};
                };
                EXPECT_EQ(six(got, a) == six(got, b), six(was, a) == six(was, b)) << file << " " << a << " " << b;
            }
    }
    // An all-zero mono header is black and white, as pcxtoppm reads it.
    EXPECT_EQ(differences(read_picture(fixture("pcx-1x1-zero.pcx")), read_pnm(fixture("pcx-1x1-zero.ref.ppm"))), "");
}

TEST(Reading, UnreadablePicturesSayWhy)
{
    TempDir dir;
    const std::vector<uint8_t> whole = read_file(fixture("pcx-1x4-netpbm.pcx"));
    std::vector<uint8_t> layout = whole;
    layout[3] = 8;  // 8 bits x 4 planes is RGBA; 8 x 2 is nothing
    layout[65] = 2;
    std::vector<uint8_t> narrow = whole;
    narrow[66] = 1;  // 1 byte a line for 17 pixels
    const struct {
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {std::vector<uint8_t>(whole.begin(), whole.end() - 10), "the picture data end early"},
        {layout, "a PCX layout of none of the kinds read (8 bits x 2 planes)"},
        {narrow, "a damaged PCX header (1 bytes a line for 17 pixels)"},
        {{'h', 'e', 'l', 'l', 'o'}, "not a picture of the kinds read: PNG, JPEG"},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, "a damaged PNG (the file ends before its IEND chunk)"},
        {{}, "not a picture"},
    };
    for (const auto& c : cases) {
        try {
            decode_picture(c.bytes, "IN");
            ADD_FAILURE() << "read: " << c.says;
        } catch (const Fault& f) {
            EXPECT_EQ(f.line().rfind("IN: ", 0), 0u) << f.line();
            EXPECT_NE(f.line().find(c.says), std::string::npos) << f.line();
        }
    }
    try {
        read_picture(dir.path("missing.png"));
        ADD_FAILURE();
    } catch (const Fault& f) {
        EXPECT_NE(f.line().find("missing.png"), std::string::npos) << f.line();
    }
}

// A file larger than any the program takes is refused by its size, before
// a byte of it is read: here 1 GiB or 64 MiB of holes and one byte more.
TEST(Reading, FilesTooLargeAreRefusedUnread)
{
    TempDir dir;
    const struct {
        const char* name;
        uintmax_t size;
        std::function<void(const std::string&)> read;
        const char* says;
    } cases[] = {
        {"huge.png", (uintmax_t{1} << 30) + 1, [](const std::string& p) { read_picture(p); }, ": too large a file"},
        {"huge.plt", (uintmax_t{64} << 20) + 1, [](const std::string& p) { read_given_palette(p); },
         ": too large for a palette file"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path(c.name);
        std::ofstream(path).put(static_cast<char>(pcx_manufacturer));
        std::filesystem::resize_file(path, c.size);
        try {
            c.read(path);
            ADD_FAILURE() << "read " << c.name;
        } catch (const Fault& f) {
            EXPECT_EQ(f.line(), path + c.says);
        }
    }
}

}  // namespace
}  // namespace graflip::picture::test
