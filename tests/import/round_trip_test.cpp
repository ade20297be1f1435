// Whole runs read back: each PCX written goes through graflip and
// graflip-preview, and a picture of few enough 6-bit colours comes out on
// the screen pixel for pixel and colour for colour, entry 0 round it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "format/palette_file.h"
#include "format/pcx_header.h"
#include "picture/read_picture.h"
#include "support.h"

namespace graflip::import::test {
namespace {

using picture::read_picture;

// Every colour of the PCX is a 6-bit level widened as (v << 2) | (v >> 4),
// and graflip's palette file holds those levels.
void expect_widened_colours(const std::string& pcx, const std::string& plt)
{
    const std::vector<uint8_t> bytes = read_file(pcx);
    const PcxHeader h = parse_pcx_header(std::span<const uint8_t, pcx_header_size>(bytes.data(), pcx_header_size));
    EXPECT_EQ(h.version, 5);
    EXPECT_EQ(h.encoding, 1);
    EXPECT_EQ(h.xmin, 0);
    EXPECT_EQ(h.ymin, 0);
    EXPECT_EQ(h.bytes_per_line % 2, 0);
    const bool planar = h.nplanes == 4;
    const uint8_t* colours = planar ? h.colormap.data() : bytes.data() + bytes.size() - pcx_colour_table_size;
    if (!planar) {
        EXPECT_EQ(bytes[bytes.size() - pcx_colour_table_size - 1], pcx_colour_table_marker);
    }
    const std::vector<uint8_t> palette = read_file(plt);
    const size_t n = planar ? 16 : 256;
    ASSERT_EQ(palette.size(), palette_file_size(n));
    for (size_t i = 0; i < 3 * n; ++i) {
        EXPECT_EQ(colours[i], expand_level(palette[1 + i])) << i;
        EXPECT_LT(palette[1 + i], 64);
    }
}

// A picture with `n` different 6-bit colours, each component widened.
Picture levels_picture(int w, int h, int n)
{
    Picture p{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        const int c = (i * 7 + i / w) % n;
        p.rgba.insert(p.rgba.end(), {expand_level(static_cast<uint8_t>(c % 64)),
                                     expand_level(static_cast<uint8_t>((c / 4) % 64)),
                                     expand_level(static_cast<uint8_t>(63 - c / 64 * 9)), 255});
    }
    return p;
}

TEST(RoundTrip, ExactPicturesComeOutPixelForPixel)
{
    const Picture source = read_pnm(fixture("source-colours.ppm"));  // 13 x 7, 9 colours
    const struct {
        const char* what;
        std::vector<std::string> options;
        Picture picture;
        const ScreenMode& mode;
        Rgb border;
        const char* report;
    } cases[] = {
        {"small, chosen -16", {}, source, screen_12, {0, 0, 0}, "13 x 7, 16 colours, exact; next: graflip "},
        {"small, -256, a border", {"-256", "--border=2040C0"}, source, screen_13, wide({8, 16, 48}), "256 colours, exact"},
        {"the whole screen, 16 colours", {"-16"}, levels_picture(640, 480, 16), screen_12, {}, "640 x 480, 16 colours, exact"},
        {"the whole screen, 256 colours", {}, levels_picture(320, 200, 256), screen_13, {}, "320 x 200, 256 colours, exact"},
        {"an odd width, 256 colours", {"-256"}, levels_picture(319, 200, 255), screen_13, {}, "319 x 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_ppm(c.picture, dir.path("in.ppm"));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {dir.path("in.ppm"), dir.path("PIC.PCX")});
        const Ran ran = import(args);
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NE(ran.out.find(c.report), std::string::npos) << ran.out;
        EXPECT_NE(ran.out.find("next: graflip " + dir.path("PIC") + " " + dir.path("PIC") + "\n"), std::string::npos);

        std::string why;
        const Picture screen = convert_and_preview(dir.path("PIC"), dir.path("PIC"), why);
        ASSERT_EQ(why, "");
        EXPECT_EQ(screen_differences(screen, c.mode, c.picture, c.border), "");
        expect_widened_colours(dir.path("PIC.PCX"), dir.path("PIC.plt"));
    }
}

// Alpha below one half is entry 0, which round a smaller picture is the
// border's colour; alpha 200 is opaque.
TEST(RoundTrip, TransparentPartsShowTheBorder)
{
    TempDir dir;
    const Picture source = read_picture(fixture("png-rgba-pil.png"));
    const Ran ran = import({"--border=FF0000", "-16", fixture("png-rgba-pil.png"), dir.path("CLEAR.PCX")});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::string why;
    const Picture screen = convert_and_preview(dir.path("CLEAR"), dir.path("CLEAR"), why);
    ASSERT_EQ(why, "");
    EXPECT_EQ(screen_differences(screen, screen_12, source, {255, 0, 0}), "");
}

TEST(RoundTrip, AFailedRunLeavesWhatWasThere)
{
    TempDir dir;
    const std::string out = dir.path("KEEP.PCX");
    std::filesystem::copy_file(fixture("pcx-1x4-netpbm.pcx"), out);
    const std::vector<uint8_t> before = read_file(out);
    std::vector<uint8_t> damaged = read_file(fixture("png-rgb-pil.png"));
    damaged.resize(damaged.size() / 2);
    {
        std::ofstream(dir.path("half.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    }
    const Ran ran = import({dir.path("half.png"), out});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("half.png: a damaged PNG ("), std::string::npos) << ran.err;
    EXPECT_EQ(read_file(out), before);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path(""))) ++files;
    EXPECT_EQ(files, 2u);  // the PCX and half.png: no temporary file
}

TEST(RoundTrip, GivenPalettes)
{
    TempDir dir;
    // A palette file made by graflip from a 16-colour PCX: the picture's
    // colours map onto it; the file's 16 colours choose -16. Its name as
    // graflip's report gives it, SIXTEEN.PLT, finds it too.
    std::filesystem::copy_file(fixture("pcx-1x4-netpbm.pcx"), dir.path("SIXTEEN.PCX"));
    std::string why;
    convert_and_preview(dir.path("SIXTEEN"), dir.path("SIXTEEN"), why);
    ASSERT_EQ(why, "");
    for (const std::string& given : {dir.path("SIXTEEN.plt"), dir.path("SIXTEEN.PLT"), dir.path("SIXTEEN.PCX")}) {
        const Ran ran = import({"--palette=" + given, fixture("pcx-1x4-netpbm.pcx"), dir.path("SHARED.PCX")});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NE(ran.out.find("-16 taken: " + given + " has 16 colours\n"), std::string::npos) << ran.out;
        const std::vector<uint8_t> a = read_file(dir.path("SHARED.PCX")), b = read_file(dir.path("SIXTEEN.PCX"));
        EXPECT_TRUE(std::equal(a.begin() + 16, a.begin() + 64, b.begin() + 16)) << "the header's colours";
    }
    const Ran wrong = import({"-256", "--palette=" + dir.path("SIXTEEN.plt"), fixture("pcx-1x4-netpbm.pcx"),
                              dir.path("WRONG.PCX")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("has 16 colours; -256 needs 256"), std::string::npos) << wrong.err;
    const Ran vga = import({"-256", "--palette=vga", fixture("png-rgb-pil.png"), dir.path("VGA.PCX")});
    ASSERT_EQ(vga.status, 0) << vga.err;
    EXPECT_NE(vga.out.find("VGA palette"), std::string::npos);

    // A PCX of 4 colours (2 bits in 1 plane) gives them, and SCREEN 1 with
    // them; one of 2 colours needs the screen named.
    const std::string four = std::string(GRAFLIP_FIXTURES) + "/c4-9x5.pcx", two = std::string(GRAFLIP_FIXTURES) + "/c2-9x5.pcx";
    const Ran cga = import({"--palette=" + four, fixture("png-rgb-pil.png"), dir.path("CGA.PCX")});
    ASSERT_EQ(cga.status, 0) << cga.err;
    EXPECT_NE(cga.out.find("--screen=1 taken: " + four + " has 4 colours\n"), std::string::npos) << cga.out;
    const std::vector<uint8_t> made = read_file(dir.path("CGA.PCX")), given = read_file(four);
    EXPECT_EQ(made[3], 2);
    for (size_t i = 16; i < 28; ++i) EXPECT_EQ(made[i] >> 2, given[i] >> 2) << "the header's 4 colours, byte " << i;
    const Ran mono = import({"--palette=" + two, fixture("png-rgb-pil.png"), dir.path("MONO.PCX")});
    EXPECT_EQ(mono.status, 1);
    EXPECT_NE(mono.err.find("has 2 colours, for SCREEN 2 or 11: give --screen=2 or --screen=11"), std::string::npos)
        << mono.err;
    EXPECT_EQ(import({"--screen=11", "--palette=" + two, fixture("png-rgb-pil.png"), dir.path("MONO.PCX")}).status, 0);
    // Two colours that would show as one are black and white, as graflip takes them.
    std::vector<uint8_t> zeroed = read_file(two);
    std::fill(zeroed.begin() + 16, zeroed.begin() + 64, 0);
    {
        std::ofstream f(dir.path("ZERO.PCX"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(zeroed.data()), static_cast<std::streamsize>(zeroed.size()));
    }
    ASSERT_EQ(import({"--screen=11", "--palette=" + dir.path("ZERO.PCX"), fixture("png-rgb-pil.png"), dir.path("BW.PCX")})
                  .status,
              0);
    const std::vector<uint8_t> bw = read_file(dir.path("BW.PCX"));
    EXPECT_EQ(std::vector<uint8_t>(bw.begin() + 16, bw.begin() + 22), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255}));
}

}  // namespace
}  // namespace graflip::import::test
