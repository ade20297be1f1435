// The colour step of graflip-import and graflip-sprites: own colours kept
// exactly, entry 0 for the border, the quantiser, a given palette,
// dithering, counting colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "drawn_picture.h"
#include "format/vga_palette.h"
#include "picture/colour/colour_picture.h"

namespace graflip::picture {
namespace {

using picture::test::make_picture;
using picture::test::Rgba;

// The opaque colour number `n` of a set of distinct 6-bit colours, as 8-bit
// components whose low two bits vary, as a real encoder's would.
Rgba distinct(int n)
{
    const int r = (n * 37) % 64, g = (n / 64 * 11 + n * 5) % 64, b = n % 64;
    const auto level = [&](int v) { return static_cast<uint8_t>(v << 2 | ((n + v) & 3)); };
    return {level(r), level(g), level(b), 255};
}

Dac dac(const Rgba& c) { return {dac_level(c[0]), dac_level(c[1]), dac_level(c[2])}; }

// A picture of `colours` distinct 6-bit colours, each over several pixels.
Picture many_colours(int colours, int width = 64, int height = 40)
{
    return make_picture(width, height, [=](int x, int y) { return distinct((y * width + x) % colours); });
}

// A smooth photo-like picture of far more colours than any palette holds.
Picture gradient(int width = 96, int height = 64)
{
    return make_picture(width, height, [=](int x, int y) {
        return Rgba{static_cast<uint8_t>(40 + x * 200 / width), static_cast<uint8_t>(30 + y * 210 / height),
                    static_cast<uint8_t>(128 + 100 * std::sin((x + 2 * y) * 0.05)), 255};
    });
}

// Every opaque pixel shows its own 6-bit colour.
void expect_exact(const Picture& picture, const ColouredPicture& out)
{
    ASSERT_EQ(out.pixels.size(), static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = picture.rgba.data() + 4 * i;
        if (transparent(p)) continue;
        ASSERT_EQ(out.palette[out.pixels[i]], (Dac{dac_level(p[0]), dac_level(p[1]), dac_level(p[2])}))
            << "pixel " << i;
    }
}

void expect_levels_in_range(const ColouredPicture& out, int colours)
{
    ASSERT_EQ(out.palette.size(), static_cast<size_t>(colours));
    for (const Dac& d : out.palette)
        for (const uint8_t v : d) EXPECT_LE(v, 63);
}

struct ExactCase {
    int colours;    // the palette's entries
    int own;        // the picture's distinct 6-bit colours
    Dither dither;  // asked for, and never used
};

std::string exact_case_name(const testing::TestParamInfo<ExactCase>& info)
{
    static const char* const dither[] = {"Undithered", "FloydSteinberg", "Ordered"};
    return std::to_string(info.param.own) + "ColoursIn" + std::to_string(info.param.colours) +
           dither[static_cast<int>(info.param.dither)];
}

class OwnColours : public testing::TestWithParam<ExactCase> {};

TEST_P(OwnColours, ComeOutPixelForPixelUndithered)
{
    const ExactCase c = GetParam();
    const Picture picture = many_colours(c.own, 64, 48);
    ColourRequest request;
    request.colours = c.colours;
    request.dither = c.dither;
    const ColouredPicture out = colour_picture(picture, request);
    expect_levels_in_range(out, c.colours);
    EXPECT_TRUE(out.exact);
    EXPECT_FALSE(out.dithered);
    EXPECT_TRUE(out.note.empty());
    expect_exact(picture, out);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnColours,
                         testing::Values(ExactCase{16, 1, Dither::none}, ExactCase{16, 16, Dither::floyd_steinberg},
                                         ExactCase{16, 16, Dither::ordered}, ExactCase{256, 17, Dither::none},
                                         ExactCase{256, 256, Dither::floyd_steinberg}),
                         exact_case_name);

TEST(OwnColours, AreCountedInSixBitsSoEightBitNeighboursMerge)
{
    // 32 8-bit greys, but only 8 six-bit ones: they fit 16 entries exactly.
    const Picture picture = make_picture(32, 4, [](int x, int) {
        const uint8_t v = static_cast<uint8_t>(100 + x);
        return Rgba{v, v, v, 255};
    });
    EXPECT_EQ(count_colours(picture, 16), 8u);
    ColourRequest request;
    request.colours = 16;
    const ColouredPicture out = colour_picture(picture, request);
    EXPECT_TRUE(out.exact);
    expect_exact(picture, out);
}

TEST(Quantiser, OneColourTooManyMergesOnlyTwo)
{
    // One 6-bit colour more than the palette holds: every entry is given a
    // colour of the picture's own, distinct, so that all but the pixels of
    // two colours keep their colour exactly.
    for (const int colours : {16, 256}) {
        SCOPED_TRACE(colours);
        const Picture picture = many_colours(colours + 1, 64, 48);
        ColourRequest request;
        request.colours = colours;
        const ColouredPicture out = colour_picture(picture, request);
        expect_levels_in_range(out, colours);
        EXPECT_FALSE(out.exact);
        EXPECT_FALSE(out.dithered);
        EXPECT_EQ(std::set<Dac>(out.palette.begin(), out.palette.end()).size(), static_cast<size_t>(colours));
        std::set<Dac> kept;
        for (size_t i = 0; i < out.pixels.size(); ++i) {
            const Dac own = dac(distinct(static_cast<int>(i % static_cast<size_t>(colours + 1))));
            if (out.palette[out.pixels[i]] == own) kept.insert(own);
        }
        EXPECT_EQ(kept.size(), static_cast<size_t>(colours - 1));
    }
}

TEST(Quantiser, FindsTightClusters)
{
    // Eight clusters of colours, each a few levels wide, far apart: 16 entries must serve each
    // pixel from its own cluster, whatever the spread of the others.
    const std::array<Rgba, 8> centres = {{{20, 20, 20, 255},
                                          {230, 30, 40, 255},
                                          {40, 200, 60, 255},
                                          {30, 50, 220, 255},
                                          {240, 230, 40, 255},
                                          {200, 60, 210, 255},
                                          {50, 210, 220, 255},
                                          {240, 240, 240, 255}}};
    const Picture picture = make_picture(80, 64, [&](int x, int y) {
        Rgba c = centres[static_cast<size_t>((x / 10 + y / 8 * 8) % 8)];
        for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>(c[k] + ((x * 7 + y * 13 + k * 5) % 9) - 4);
        return c;
    });
    ColourRequest request;
    request.colours = 16;
    const ColouredPicture out = colour_picture(picture, request);
    ASSERT_FALSE(out.exact);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const Dac shown = out.palette[out.pixels[i]];
        const Dac own = dac({picture.rgba[4 * i], picture.rgba[4 * i + 1], picture.rgba[4 * i + 2], 255});
        for (int k = 0; k < 3; ++k) ASSERT_LE(std::abs(shown[k] - own[k]), 3) << "pixel " << i;
    }
}

TEST(Quantiser, GivesEveryEntryToThePictureWithNoBorder)
{
    // A light picture with no black in it: no entry is held back for black.
    const Picture picture = gradient();
    for (const int colours : {16, 256}) {
        ColourRequest request;
        request.colours = colours;
        const ColouredPicture out = colour_picture(picture, request);
        const std::set<uint8_t> used(out.pixels.begin(), out.pixels.end());
        EXPECT_EQ(used.size(), static_cast<size_t>(colours));
        EXPECT_NE(out.palette[0], (Dac{0, 0, 0}));
    }
}

TEST(Quantiser, KeepsEntryZeroForTheBorder)
{
    Picture picture = gradient();
    for (int x = 0; x < 10; ++x) picture.rgba[4 * x + 3] = 0;  // a few transparent pixels
    const Dac border{63, 0, 63};                               // a colour the picture is far from
    for (const int colours : {16, 256}) {
        for (const Dither d : {Dither::none, Dither::floyd_steinberg, Dither::ordered}) {
            ColourRequest request;
            request.colours = colours;
            request.border = border;
            request.dither = d;
            const ColouredPicture out = colour_picture(picture, request);
            expect_levels_in_range(out, colours);
            EXPECT_EQ(out.palette[0], border);
            for (int x = 0; x < 10; ++x) EXPECT_EQ(out.pixels[x], 0);
            // Undithered, no pixel takes the border colour, which the picture is far from; a dithered
            // pixel near the magenta corner may.
            if (d == Dither::none) {
                EXPECT_EQ(std::count(out.pixels.begin() + 10, out.pixels.end(), 0), 0);
            }
        }
    }
}

TEST(Quantiser, OnTwoOrFourColoursTheBorderTakesThePicturesNearest)
{
    // A light grey ramp with a black border: held for the border, entry 0
    // would leave the ramp one or three entries, and on 2 colours one flat
    // grey. Shared, the ramp takes them all, and the border the darkest.
    const Picture ramp = make_picture(64, 8, [](int x, int) {
        const uint8_t v = static_cast<uint8_t>(128 + x * 2);
        return Rgba{v, v, v, 255};
    });
    for (const int colours : {2, 4}) {
        SCOPED_TRACE(colours);
        for (const Dither d : {Dither::none, Dither::floyd_steinberg}) {
            ColourRequest request;
            request.colours = colours;
            request.border = Dac{0, 0, 0};
            request.dither = d;
            const ColouredPicture out = colour_picture(ramp, request);
            expect_levels_in_range(out, colours);
            EXPECT_EQ(std::set<uint8_t>(out.pixels.begin(), out.pixels.end()).size(), static_cast<size_t>(colours));
            EXPECT_EQ(out.pixels.front(), 0);
            for (const Dac& entry : out.palette) EXPECT_GE(entry[0], out.palette[0][0]);
            EXPECT_EQ(out.note.rfind("the border (entry 0) is " + std::to_string(out.palette[0][0]) + ",", 0), 0u)
                << out.note;
        }
    }
}

// Entry 0 when the picture's own colours fit: the border colour (or black for transparent pixels with no
// border), added when there is room, the picture's own when it has that colour, and the picture's colour
// nearest it when every entry is needed.
enum class Zero { target, near, any };  // what entry 0 holds: the border colour (or black), the picture's colour
                                        // one level off it, or whatever the picture needs

struct EntryZeroCase {
    const char* name;
    int own;                  // distinct opaque colours, far from black and from the border colour
    bool with_target;         // one more opaque colour: the border's (or black)
    bool with_near;           // one more opaque colour: one level off that
    std::optional<Dac> border;
    bool transparent_pixels;  // the top row
    Zero zero;
    bool note;
};

class EntryZero : public testing::TestWithParam<EntryZeroCase> {};

TEST_P(EntryZero, FollowsTheBorderAndKeepsOwnColours)
{
    const EntryZeroCase c = GetParam();
    const Dac target = c.border.value_or(Dac{0, 0, 0});
    const Dac near{static_cast<uint8_t>(target[0] + 1), target[1], target[2]};
    const auto rgba = [](const Dac& d) { return Rgba{expand_level(d[0]), expand_level(d[1]), expand_level(d[2]), 255}; };
    std::vector<Rgba> own;
    for (int n = 0; static_cast<int>(own.size()) < c.own; ++n) {
        const Dac d = dac(distinct(n));
        if (d[0] + d[1] + d[2] > 40 && std::abs(d[0] - target[0]) + std::abs(d[1] - target[1]) + std::abs(d[2] - target[2]) > 20)
            own.push_back(distinct(n));
    }
    if (c.with_target) own.push_back(rgba(target));
    if (c.with_near) own.push_back(rgba(near));
    const int width = 40, height = 30;
    const Picture picture = make_picture(width, height, [&](int x, int y) {
        if (c.transparent_pixels && y == 0) return Rgba{200, 200, 200, 20};
        return own[static_cast<size_t>(y * width + x) % own.size()];
    });
    ColourRequest request;
    request.colours = 16;
    request.border = c.border;
    const ColouredPicture out = colour_picture(picture, request);
    EXPECT_TRUE(out.exact);
    expect_exact(picture, out);
    if (c.zero == Zero::target) {
        EXPECT_EQ(out.palette[0], target);
    } else if (c.zero == Zero::near) {
        EXPECT_EQ(out.palette[0], near);
    }
    if (c.transparent_pixels) {
        for (int x = 0; x < width; ++x) EXPECT_EQ(out.pixels[x], 0);
    }
    if (c.zero != Zero::any) {
        // Opaque pixels show entry 0 only when it is their own colour.
        const auto first_opaque = out.pixels.begin() + (c.transparent_pixels ? width : 0);
        const bool shared = c.with_target || c.zero == Zero::near;
        EXPECT_EQ(std::count(first_opaque, out.pixels.end(), 0) > 0, shared);
    }
    EXPECT_EQ(!out.note.empty(), c.note) << out.note;
}

const Dac grey{20, 20, 20};

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryZero,
    testing::Values(
        EntryZeroCase{"BorderAddedWhenThereIsRoom", 15, false, false, grey, false, Zero::target, false},
        EntryZeroCase{"BorderSharedWithThePicture", 15, true, false, grey, false, Zero::target, false},
        EntryZeroCase{"NearestWhenEveryEntryIsNeeded", 15, false, true, grey, false, Zero::near, true},
        EntryZeroCase{"FullPictureWithTheBorderColour", 15, true, false, grey, true, Zero::target, false},
        EntryZeroCase{"NoBorderAllForThePicture", 16, false, false, std::nullopt, false, Zero::any, false},
        EntryZeroCase{"TransparentNoBorderTakesBlack", 12, false, false, std::nullopt, true, Zero::target, false},
        EntryZeroCase{"TransparentNoBorderFullPicture", 15, false, true, std::nullopt, true, Zero::near, true},
        EntryZeroCase{"TransparentWithBorder", 10, false, false, grey, true, Zero::target, false}),
    [](const testing::TestParamInfo<EntryZeroCase>& info) { return info.param.name; });

TEST(EntryZero, NoBorderFullPictureHasEveryColourInItsOwnEntry)
{
    const Picture picture = many_colours(256);
    const ColouredPicture out = colour_picture(picture, ColourRequest{256, std::nullopt, Dither::none, {}});
    const std::set<Dac> entries(out.palette.begin(), out.palette.end());
    EXPECT_EQ(entries.size(), 256u);
    expect_exact(picture, out);
}

TEST(FixedPalette, MapsExactColoursExactlyAndOthersToTheNearest)
{
    const std::vector<Dac> vga(vga_palette_16.begin(), vga_palette_16.end());
    // Each VGA colour once, then a dark red and a near white that are not in it.
    const Picture picture = make_picture(18, 1, [&](int x, int) {
        if (x == 16) return Rgba{160, 8, 4, 255};
        if (x == 17) return Rgba{250, 245, 240, 255};
        const Dac d = vga[static_cast<size_t>(x)];
        return Rgba{expand_level(d[0]), expand_level(d[1]), expand_level(d[2]), 255};
    });
    ColourRequest request;
    request.colours = 16;
    request.fixed_palette = vga;
    request.dither = Dither::none;
    const ColouredPicture out = colour_picture(picture, request);
    EXPECT_EQ(out.palette, vga);
    EXPECT_FALSE(out.exact);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(out.pixels[x], x);
    EXPECT_EQ(out.pixels[16], 4);   // red
    EXPECT_EQ(out.pixels[17], 15);  // white
}

TEST(FixedPalette, ExactPictureIsNeverDitheredAndDuplicatesTakeTheFirst)
{
    std::vector<Dac> palette(vga_palette_256.begin(), vga_palette_256.end());
    palette[200] = palette[100];  // the same colour twice
    const Picture picture = make_picture(16, 16, [&](int x, int y) {
        const Dac d = palette[static_cast<size_t>(y * 16 + x)];
        return Rgba{expand_level(d[0]), expand_level(d[1]), expand_level(d[2]), 255};
    });
    ColourRequest request;
    request.colours = 256;
    request.fixed_palette = palette;
    request.dither = Dither::floyd_steinberg;
    const ColouredPicture out = colour_picture(picture, request);
    EXPECT_TRUE(out.exact);
    EXPECT_FALSE(out.dithered);
    expect_exact(picture, out);
    EXPECT_EQ(out.pixels[200], 100);
}

TEST(FixedPalette, SaysWhenEntryZeroIsNotTheBorder)
{
    const std::vector<Dac> vga(vga_palette_16.begin(), vga_palette_16.end());
    Picture picture = gradient(16, 8);
    picture.rgba[3] = 0;
    ColourRequest request;
    request.colours = 16;
    request.fixed_palette = vga;
    request.border = Dac{0, 0, 0};
    EXPECT_TRUE(colour_picture(picture, request).note.empty());
    request.border = Dac{0, 0, 42};
    const ColouredPicture out = colour_picture(picture, request);
    EXPECT_FALSE(out.note.empty());
    EXPECT_EQ(out.palette[0], (Dac{0, 0, 0}));  // the palette is kept as given
    EXPECT_EQ(out.pixels[0], 0);                // the transparent pixel
}

TEST(Dithering, KeepsTheMeanOfAFlatColourBetweenTwoEntries)
{
    // Mid grey to black and white only: dithering mixes them, mapping alone takes one.
    std::vector<Dac> palette(16, Dac{0, 0, 0});
    palette[1] = {63, 63, 63};
    const Picture picture = make_picture(64, 64, [](int, int) { return Rgba{100, 100, 100, 255}; });
    ColourRequest request;
    request.colours = 16;
    request.fixed_palette = palette;
    const auto mean_shown = [&](Dither d) {
        request.dither = d;
        const ColouredPicture out = colour_picture(picture, request);
        double sum = 0;
        for (const uint8_t e : out.pixels) sum += expand_level(out.palette[e][0]);
        return sum / static_cast<double>(out.pixels.size());
    };
    EXPECT_NEAR(mean_shown(Dither::floyd_steinberg), 100.0, 2.0);
    EXPECT_NEAR(mean_shown(Dither::ordered), 100.0, 25.0);
    const double plain = mean_shown(Dither::none);
    EXPECT_TRUE(plain == 0.0 || plain == 255.0);
}

TEST(CountColours, CountsOpaqueSixBitColoursUpToOneMore)
{
    const Picture empty{};
    EXPECT_EQ(count_colours(empty, 16), 0u);
    Picture picture = many_colours(300, 40, 30);
    EXPECT_EQ(count_colours(picture, 256), 257u);  // stops past `most`
    EXPECT_EQ(count_colours(picture, 1000), 300u);
    // Transparent pixels count for nothing, whatever their colour.
    picture = make_picture(10, 10, [](int x, int) {
        return x < 5 ? Rgba{10, 20, 30, 255} : Rgba{static_cast<uint8_t>(x * 20), 0, 0, 127};
    });
    EXPECT_EQ(count_colours(picture, 16), 1u);
}

TEST(ColourPicture, HandlesEmptyAndWhollyTransparentPictures)
{
    const ColouredPicture none = colour_picture(Picture{}, ColourRequest{});
    EXPECT_EQ(none.palette.size(), 16u);
    EXPECT_TRUE(none.pixels.empty());
    EXPECT_TRUE(none.exact);

    const Picture clear = make_picture(8, 8, [](int, int) { return Rgba{255, 255, 255, 0}; });
    ColourRequest request;
    request.colours = 256;
    request.border = Dac{10, 20, 30};
    const ColouredPicture out = colour_picture(clear, request);
    EXPECT_EQ(out.palette[0], (Dac{10, 20, 30}));
    EXPECT_EQ(std::count(out.pixels.begin(), out.pixels.end(), 0), 64);
}

}  // namespace
}  // namespace graflip::picture
