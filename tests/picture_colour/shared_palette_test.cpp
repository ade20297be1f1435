// One palette for several pictures, and colours kept exact: a small
// picture's colours hold their own against a large one's, a kept colour's
// pixels take its entry however the rest is mapped or dithered, and no
// other pixel takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawn_picture.h"
#include "format/kept_entry.h"
#include "picture/colour/colour_picture.h"
#include "picture/colour/kept_entries.h"
#include "picture/colour/shared_palette.h"

namespace graflip::picture {
namespace {

using picture::test::make_picture;
using picture::test::Rgba;

Dac dac(const uint8_t* rgba) { return {dac_level(rgba[0]), dac_level(rgba[1]), dac_level(rgba[2])}; }

// A smooth sky over green hills: far more colours than a palette holds,
// none of them saturated red, yellow or black.
Picture landscape(int width, int height)
{
    return make_picture(width, height, [=](int x, int y) {
        const double hill = height * (0.6 + 0.1 * std::sin(x * 0.05));
        if (y < hill)
            return Rgba{static_cast<uint8_t>(90 + y * 80 / height), static_cast<uint8_t>(140 + y * 60 / height), 235, 255};
        return Rgba{static_cast<uint8_t>(40 + (x * 3 + y) % 40), static_cast<uint8_t>(120 + (x + y * 5) % 70),
                    static_cast<uint8_t>(30 + (x ^ y) % 30), 255};
    });
}

// A sprite of 16 x 16 in six flat colours, as pixel art is, in a black
// outline, its corners transparent.
Picture sprite()
{
    static constexpr std::array<Rgba, 6> flat = {{{200, 30, 20, 255},
                                                  {250, 210, 20, 255},
                                                  {230, 170, 130, 255},
                                                  {120, 70, 30, 255},
                                                  {40, 60, 200, 255},
                                                  {250, 250, 250, 255}}};
    return make_picture(16, 16, [](int x, int y) {
        const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
        if (d > 225) return Rgba{0, 0, 0, 0};
        if (d > 150) return Rgba{0, 0, 0, 255};
        return flat[static_cast<size_t>((x / 3 + y / 4) % 6)];
    });
}

// Each pixel of a kept colour shows its own entry (format/kept_entry.h),
// which holds it, and no other pixel takes an entry that holds a kept colour.
void expect_kept(const Picture& picture, const ColouredPicture& out, const std::vector<Dac>& kept)
{
    for (const Dac& k : kept) {
        const std::optional<size_t> own = kept_entry(out.palette, k);
        ASSERT_TRUE(own) << "no entry holds a kept colour";
        for (size_t i = 0; i < out.pixels.size(); ++i) {
            const uint8_t* p = picture.rgba.data() + 4 * i;
            if (transparent(p)) continue;
            const bool of_kept = dac(p) == k;
            const bool shows_kept = out.palette[out.pixels[i]] == k;
            ASSERT_EQ(of_kept, shows_kept) << "pixel " << i;
            if (of_kept) {
                ASSERT_EQ(out.pixels[i], *own) << "pixel " << i;
            }
        }
    }
}

TEST(SharedPalette, ASmallPicturesColoursHoldTheirOwnAgainstALargeOnes)
{
    // 200 pixels against 64000: pooled pixel for pixel, the sprite's
    // colours would go to the sky's and the hills' entries.
    const std::vector<Picture> pictures{landscape(320, 200), sprite()};
    for (const int colours : {16, 256}) {
        SCOPED_TRACE(colours);
        ColourRequest request;
        request.colours = colours;
        const SharedPalette shared = shared_palette(pictures, request);
        ASSERT_EQ(shared.palette.size(), static_cast<size_t>(colours));
        EXPECT_EQ(shared.palette[0], (Dac{0, 0, 0}));  // the sprite's transparent pixels
        request.fixed_palette = shared.palette;
        EXPECT_TRUE(colour_picture(pictures[1], request).exact);
    }
}

TEST(KeptColours, TakeTheirEntryAloneHoweverTheRestIsMapped)
{
    const Dac black{0, 0, 0}, key{63, 0, 63}, grey{20, 20, 20};
    Picture picture = landscape(64, 40);
    for (int x = 0; x < 64; ++x) {  // a black line and a nearly black one
        std::copy_n(Rgba{0, 0, 0, 255}.begin(), 4, picture.rgba.begin() + 4 * (10 * 64 + x));
        std::copy_n(Rgba{8, 8, 8, 255}.begin(), 4, picture.rgba.begin() + 4 * (11 * 64 + x));
    }
    const struct {
        const char* what;
        int colours;
        std::optional<Dac> border;
        Dither dither;
        std::vector<Dac> kept;
        std::vector<Dac> given;  // the palette given, or none
    } cases[] = {
        {"16, undithered", 16, std::nullopt, Dither::none, {black, key}, {}},
        {"16, Floyd-Steinberg, a border", 16, grey, Dither::floyd_steinberg, {black, key}, {}},
        {"256, ordered", 256, std::nullopt, Dither::ordered, {key, black}, {}},
        {"4, the border takes the nearest", 4, grey, Dither::floyd_steinberg, {black}, {}},
        {"the border kept", 16, black, Dither::none, {black, key}, {}},
        {"the same colour twice", 2, std::nullopt, Dither::none, {key, key}, {}},
        // Black is the nearly black line's nearest, and twice in the palette.
        {"a given palette", 8, std::nullopt, Dither::none, {black}, {black, {63, 63, 63}, {30, 40, 58}, {15, 35, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColourRequest request;
        request.colours = c.colours;
        request.border = c.border;
        request.dither = c.dither;
        request.kept = c.kept;
        request.fixed_palette = c.given;
        const ColouredPicture out = colour_picture(picture, request);
        ASSERT_EQ(out.palette.size(), static_cast<size_t>(c.colours));
        expect_kept(picture, out, distinct_colours(c.kept));
        if (c.border && c.colours > border_shares_at_most) {
            EXPECT_EQ(out.palette[0], *c.border);
            EXPECT_NE(kept_entry(out.palette, c.kept[0]), 0u) << "a kept colour's own entry is not the border's";
        }

        // A given palette that holds them: mapped the same way.
        request.fixed_palette = out.palette;
        expect_kept(picture, colour_picture(picture, request), distinct_colours(c.kept));
    }
}

}  // namespace
}  // namespace graflip::picture
