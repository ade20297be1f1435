// Several pictures on one palette: a background and a sprite sheet
// imported together keep the colours asked for exact and lose little to
// each other, names that would clash are refused before anything is
// written, and graflip gives each PCX the same palette file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "format/kept_entry.h"
#include "format/packed_pixels.h"
#include "format/pcx_header.h"
#include "format/pcx_packets.h"
#include "picture_colour/drawn_picture.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::import::test {
namespace {

using picture::test::make_picture;
using picture::test::Rgba;

// A background of 320 x 200: a sky that fades across and down, a sun,
// hills of grass drawn with a line nearly black; thousands of colours.
Picture background()
{
    return make_picture(320, 200, [](int x, int y) {
        const double hill = 120 + 18 * std::sin(x * 0.04) + 7 * std::sin(x * 0.13);
        if (std::abs(y - hill) < 2) return Rgba{static_cast<uint8_t>(x % 20), static_cast<uint8_t>(x % 20), static_cast<uint8_t>(4 + x % 20), 255};
        const int sx = x - 250, sy = y - 40;
        if (sx * sx + sy * sy < 400) return Rgba{255, static_cast<uint8_t>(200 + sy), static_cast<uint8_t>(60 + sx), 255};
        if (y < hill)
            return Rgba{static_cast<uint8_t>(70 + y * 110 / 200 + x / 6), static_cast<uint8_t>(110 + y * 90 / 200 + x / 9),
                        static_cast<uint8_t>(245 - x / 8), 255};
        const int shade = (x * 7 + y * 13) % 23 - 11, far = (y - 100) / 2;
        return Rgba{static_cast<uint8_t>(60 + shade + x / 10), static_cast<uint8_t>(90 + 2 * shade + far),
                    static_cast<uint8_t>(40 + shade / 2 + x / 16), 255};
    });
}

// A sheet of four 16 x 16 sprites on the key colour FF00FF, as pixel art
// is drawn: black outlines round bodies of red, yellow, blue and brown in
// four shades each.
Picture sheet()
{
    static constexpr std::array<std::array<int, 3>, 4> body = {{{220, 40, 30}, {240, 200, 40}, {50, 80, 210}, {150, 90, 40}}};
    return make_picture(64, 16, [](int x, int y) {
        const int s = x / 16, dx = 2 * (x % 16) - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
        if (d > 225) return Rgba{255, 0, 255, 255};
        if (d > 150) return Rgba{0, 0, 0, 255};
        const double light = 1.1 - 0.15 * ((dx + dy + 30) / 16);
        const auto c = [&](int v) { return static_cast<uint8_t>(std::clamp(v * light, 0.0, 255.0)); };
        const auto& b = body[static_cast<size_t>(s)];
        return Rgba{c(b[0]), c(b[1]), c(b[2]), 255};
    });
}

// A PCX that graflip-import wrote: each pixel's entry and the palette.
struct Entries {
    std::vector<uint8_t> entry;
    std::vector<Dac> palette;
};

Entries read_entries(const std::string& path)
{
    const std::vector<uint8_t> bytes = read_file(path);
    const PcxHeader h = parse_pcx_header(std::span<const uint8_t, pcx_header_size>(bytes.data(), pcx_header_size));
    const size_t width = static_cast<size_t>(h.width()), height = static_cast<size_t>(h.height());
    const size_t line = static_cast<size_t>(h.bytes_per_line), planes = h.nplanes;
    std::vector<uint8_t> data;
    for (size_t at = pcx_header_size; data.size() < line * planes * height;) {
        const PcxPacket packet = read_pcx_packet(std::span(bytes).subspan(at));
        if (packet.size == 0) return {};
        at += packet.size;
        data.insert(data.end(), packet.count, packet.value);
    }
    Entries out;
    out.entry.resize(width * height);
    for (size_t y = 0; y < height; ++y)
        for (size_t p = 0; p < planes; ++p)
            unpack_plane_row(std::span(data).subspan((y * planes + p) * line, line), h.bits_per_pixel,
                             static_cast<unsigned>(p), std::span(out.entry).subspan(y * width, width));
    const bool table = h.bits_per_pixel == 8;
    const uint8_t* colours = table ? bytes.data() + bytes.size() - pcx_colour_table_size : h.colormap.data();
    for (size_t i = 0; i < (table ? 256u : 16u); ++i)
        out.palette.push_back({dac_level(colours[3 * i]), dac_level(colours[3 * i + 1]), dac_level(colours[3 * i + 2])});
    return out;
}

// CIELAB (D65) of an 8-bit sRGB colour.
std::array<double, 3> lab(const uint8_t* rgb)
{
    double v[3];
    for (int c = 0; c < 3; ++c) {
        const double s = rgb[c] / 255.0;
        v[c] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    const double xyz[3] = {(0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047,
                           0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2],
                           (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883};
    double f[3];
    for (int c = 0; c < 3; ++c) f[c] = xyz[c] > 216.0 / 24389 ? std::cbrt(xyz[c]) : (24389.0 / 27 * xyz[c] + 16) / 116;
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// The mean CIELAB distance (delta E 1976) from each pixel of `source` to
// the colour the PCX shows there.
double mean_error(const Picture& source, const Entries& pcx)
{
    double sum = 0;
    for (size_t i = 0; i < pcx.entry.size(); ++i) {
        const Rgb shown = wide(pcx.palette[pcx.entry[i]]);
        const auto a = lab(&source.rgba[4 * i]), b = lab(shown.data());
        sum += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    return sum / static_cast<double>(pcx.entry.size());
}

// Each pixel of a kept colour has the colour's own entry
// (format/kept_entry.h), and no other pixel an entry that holds a kept colour.
std::string kept_faults(const Picture& source, const Entries& pcx, const std::vector<Dac>& kept)
{
    for (const Dac& k : kept) {
        const std::optional<size_t> own = kept_entry(pcx.palette, k);
        if (!own) return "no entry holds a kept colour";
        for (size_t i = 0; i < pcx.entry.size(); ++i) {
            const uint8_t* p = &source.rgba[4 * i];
            const bool of_kept = Dac{dac_level(p[0]), dac_level(p[1]), dac_level(p[2])} == k;
            if (of_kept != (pcx.palette[pcx.entry[i]] == k) || (of_kept && pcx.entry[i] != *own))
                return "pixel " + std::to_string(i);
        }
    }
    return {};
}

// The figures are printed for the record. On 256 colours each picture's
// mean error stays within 1.25 times its own alone; 16 are too few for
// pictures this far apart to keep that, and only the kept colours and the
// one palette are held there.
TEST(OnePalette, ABackgroundAndASheetKeepTheirColoursAndLoseLittleToEachOther)
{
    TempDir dir;
    const Picture bg = background(), sprites = sheet();
    write_ppm(bg, dir.path("bg.ppm"));
    write_ppm(sprites, dir.path("sheet.ppm"));
    std::filesystem::create_directory(dir.path("out"));
    const std::vector<Dac> kept{{0, 0, 0}, {63, 0, 63}};
    const struct {
        const char* screen;
        std::optional<double> most_worse;  // the shared error over the error alone, at most
    } cases[] = {{"--screen=13", 1.25}, {"--screen=7", std::nullopt}};
    for (const auto& [screen, most_worse] : cases) {
        SCOPED_TRACE(screen);
        const Ran bg_alone = import({screen, dir.path("bg.ppm"), dir.path("BGALONE.PCX")});
        const Ran sheet_alone = import({screen, dir.path("sheet.ppm"), dir.path("SHALONE.PCX")});
        const Ran shared = import({screen, "--keep=000000,FF00FF", dir.path("bg.ppm"), dir.path("sheet.ppm"),
                                   dir.path("out/")});
        ASSERT_EQ(bg_alone.status + sheet_alone.status + shared.status, 0) << bg_alone.err << sheet_alone.err << shared.err;
        EXPECT_NE(shared.out.find("one palette for " + dir.path("bg.ppm") + " and " + dir.path("sheet.ppm") +
                                  ": chosen for them all, each picture weighing the same; kept exact: 0,0,0 of 63 in entry "),
                  std::string::npos)
            << shared.out;

        const Entries bg_pcx = read_entries(dir.path("out/bg.PCX")), sheet_pcx = read_entries(dir.path("out/sheet.PCX"));
        EXPECT_EQ(bg_pcx.palette, sheet_pcx.palette);
        EXPECT_EQ(kept_faults(bg, bg_pcx, kept), "");
        EXPECT_EQ(kept_faults(sprites, sheet_pcx, kept), "");
        const double bg_error = mean_error(bg, bg_pcx), sheet_error = mean_error(sprites, sheet_pcx);
        const double bg_alone_error = mean_error(bg, read_entries(dir.path("BGALONE.PCX")));
        const double sheet_alone_error = mean_error(sprites, read_entries(dir.path("SHALONE.PCX")));
        std::cout << screen << ", mean delta E 1976 alone and shared: background " << bg_alone_error << ", "
                  << bg_error << " (" << bg_error / bg_alone_error << "); sheet " << sheet_alone_error << ", "
                  << sheet_error << " (" << sheet_error / sheet_alone_error << ")\n";
        if (most_worse) {
            EXPECT_LE(bg_error, *most_worse * bg_alone_error);
            EXPECT_LE(sheet_error, *most_worse * sheet_alone_error);
        }
    }
}

// Two pictures that would go under one name, whatever its case or the
// cut to 8 characters, are refused before anything is read or written;
// so is a set of which one picture cannot be read: the PCX of the others
// are not written either, and a file there before stays as it was.
TEST(OnePalette, ASetIsWrittenWholeOrNotAtAll)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("out"));
    const Picture small = filled(4, 3, {200, 30, 20, 255});
    for (const char* name : {"hero.ppm", "HERO.ppm", "landscape.ppm", "landscaper.ppm"}) write_ppm(small, dir.path(name));
    write_ppm(filled(2, 2, {9, 9, 9, 255}), dir.path("out/hero.PCX"));
    const std::vector<uint8_t> before = read_file(dir.path("out/hero.PCX"));
    const struct {
        std::vector<std::string> pictures;
        int status;
        std::string says;
    } cases[] = {
        {{"landscape.ppm", "hero.ppm", "HERO.ppm"}, 2,
         dir.path("out/HERO.PCX") + ": " + dir.path("hero.ppm") + " and " + dir.path("HERO.ppm") +
             " would both be written as it, a DOS name (at most 8 characters, whatever their case)"},
        {{"landscape.ppm", "landscaper.ppm"}, 2, dir.path("out/landscap.PCX") + ": " + dir.path("landscape.ppm") + " and "},
        {{"hero.ppm", "hero.ppm"}, 2, dir.path("out/hero.PCX") + ": " + dir.path("hero.ppm") + " is named twice"},
        {{"hero.ppm", "missing.ppm"}, 1, "cannot read " + dir.path("missing.ppm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args;
        for (const std::string& p : c.pictures) args.push_back(dir.path(p));
        args.push_back(dir.path("out/"));
        const Ran ran = import(args);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.err.rfind("graflip-import: " + c.says, 0), 0u) << ran.err;
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(graflip::test::files_in(dir.path("out")), std::vector<std::string>{"hero.PCX"});
        EXPECT_EQ(read_file(dir.path("out/hero.PCX")), before);
    }
}

// Through graflip and graflip-preview: the palette file of every PCX is
// the same, and pictures whose colours fit it together come out pixel for
// pixel, on SCREEN 12 and on SCREEN 7, each the border round it.
TEST(OnePalette, GraflipGivesEveryPictureTheSamePaletteFile)
{
    const Picture source = read_pnm(fixture("source-colours.ppm"));  // 13 x 7, 9 colours
    const Picture other = make_picture(20, 10, [](int x, int y) {  // 4 colours, each of 6-bit levels
        return Rgba{expand_level(x < 10 ? 60 : 3), expand_level(y < 5 ? 50 : 10), expand_level(22), 255};
    });
    for (const std::string screen : {"", "--screen=7"}) {
        SCOPED_TRACE(screen);
        TempDir dir;
        write_ppm(source, dir.path("first.ppm"));
        write_ppm(other, dir.path("second.ppm"));
        std::vector<std::string> args{dir.path("first.ppm"), dir.path("second.ppm"), dir.path("")};
        if (!screen.empty()) args.insert(args.begin(), screen);
        const Ran ran = import(args);
        ASSERT_EQ(ran.status, 0) << ran.err;
        const ScreenMode& mode = screen.empty() ? screen_12 : screen_7;
        std::vector<std::vector<uint8_t>> palettes;
        for (const auto& [name, picture] : {std::pair{"first", &source}, std::pair{"second", &other}}) {
            EXPECT_NE(ran.out.find(dir.path(name) + ".PCX: "), std::string::npos) << ran.out;
            std::string why;
            const Picture screen_shown = convert_and_preview(dir.path(name), dir.path(name), why, screen);
            ASSERT_EQ(why, "");
            EXPECT_EQ(screen_differences(screen_shown, mode, *picture, {0, 0, 0}), "") << name;
            palettes.push_back(read_file(dir.path(name) + ".plt"));
        }
        EXPECT_EQ(palettes[0], palettes[1]);
    }
}

// A palette given must hold the colours kept; one it holds takes its entry.
TEST(OnePalette, AGivenPaletteHoldsTheColoursKept)
{
    TempDir dir;
    write_ppm(filled(6, 4, {255, 255, 255, 255}), dir.path("white.ppm"));
    const Ran no = import({"--palette=vga", "--screen=7", "--keep=FF00FF", dir.path("white.ppm"), dir.path("W.PCX")});
    EXPECT_EQ(no.status, 2);
    EXPECT_EQ(no.err, "graflip-import: the VGA's palette: no entry holds 63,0,63 of 63, which --keep keeps; keep only "
                      "colours the palette holds, or leave the palette to be chosen\n");
    const Ran yes = import({"--palette=vga", "--screen=7", "--keep=FFFFFF", dir.path("white.ppm"), dir.path("W.PCX")});
    ASSERT_EQ(yes.status, 0) << yes.err;
    EXPECT_NE(yes.out.find("one palette for " + dir.path("white.ppm") + ": the VGA's; kept exact: 63,63,63 of 63 in entry 15\n"),
              std::string::npos)
        << yes.out;
}

}  // namespace
}  // namespace graflip::import::test
