// The indexed PNG writer, its output read back by libpng's own reader: the
// header, the palette, every pixel and the chunk that names the writer.
#include <gtest/gtest.h>

#include "preview/own_png.h"
#include "preview/png_writer.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

TEST(PngWriter, LibpngReadsBackEveryPixelAndColour)
{
    const struct {
        int width, height, colours;
    } cases[] = {{1, 1, 1}, {3, 2, 16}, {640, 480, 16}, {320, 200, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.colours << " colours");
        preview::Screen screen{c.width, c.height, {}};
        // Every colour number, in an order no filter or run would flatter.
        for (int i = 0; i < c.width * c.height; ++i)
            screen.colour.push_back(static_cast<uint8_t>((i * 7 + i / c.width * 3) % c.colours));
        std::vector<preview::Rgb> colours;
        for (int i = 0; i < c.colours; ++i)
            colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});

        const test::StoredPng png = test::read_stored_png(preview::encode_png(screen, colours));
        ASSERT_EQ(png.fault, "");
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.colour_type, 3);
        EXPECT_EQ(png.palette, colours);
        EXPECT_TRUE(png.pixels == screen.colour);
        EXPECT_EQ(png.texts, (std::vector<std::pair<std::string, std::string>>{{"Software", "graflip-preview"}}));
    }
}

TEST(PngWriter, ItsPicturesAreKnownAsPreviews)
{
    test::TempDir dir;
    const preview::Screen screen{2, 1, {0, 1}};
    const std::vector<uint8_t> png = preview::encode_png(screen, {{0, 0, 0}, {255, 255, 255}});
    test::write_file(dir / "preview.png", std::string(png.begin(), png.end()));
    EXPECT_TRUE(preview::made_by_preview(dir / "preview.png"));
    // Another PNG, a file that is not one, and none at all.
    EXPECT_FALSE(preview::made_by_preview(GRAFLIP_FIXTURES "/c16-9x5.ref.png"));
    test::write_file(dir / "text.png", "graflip-preview");
    EXPECT_FALSE(preview::made_by_preview(dir / "text.png"));
    EXPECT_FALSE(preview::made_by_preview(dir / "missing.png"));
}

}  // namespace
}  // namespace graflip
