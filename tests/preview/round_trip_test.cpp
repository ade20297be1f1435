// Pictures written by real PCX encoders (netpbm, ImageMagick, Pillow),
// converted by graflip, previewed, and held pixel by pixel against netpbm's
// own decode of the same file, placed where the converter centres it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "preview_support.h"
#include "support/conversion.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

namespace fs = std::filesystem;

// Reads a little-endian 16-bit number as signed. Each byte goes through unsigned char first, or a
// byte of 0x80 and up would be sign-extended and spoil the other half. Bytes 7F 02 give 0x027F,
// 639. The caller sees to it that at + 1 lies inside the string.
int word(const std::string& b, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                                      static_cast<unsigned char>(b[at + 1]) << 8));
}

int byte(const std::string& b, size_t at)
{
    return static_cast<unsigned char>(b[at]);
}

// A .pcx without a .ref.png beside it is passed over in silence. The sort is needed because
// directory_iterator gives no fixed order.
std::vector<fs::path> fixtures_with_reference()
{
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(GRAFLIP_FIXTURES)) {
        fs::path ref = e.path();
        ref.replace_extension(".ref.png");
        if (e.path().extension() == ".pcx" && fs::exists(ref)) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void check_fixture(const fs::path& pcx_path)
{
    const std::string pcx = test::read_file(pcx_path.string());
    fs::path ref_path = pcx_path;
    const test::RgbImage ref = test::read_png_rgb(ref_path.replace_extension(".ref.png").string());
    ASSERT_FALSE(ref.rgb.empty());

    // Byte 3 of a PCX header is the bits per pixel in each plane; 1 here means the planar
    // 16-colour kind.
    const bool is_16 = pcx[3] == 1;
    // The header's edges are inclusive, hence the + 1: 0 to 319 is 320 wide. The cast keeps the
    // difference in 16 bits.
    const int width = static_cast<int16_t>(word(pcx, 8) - word(pcx, 4)) + 1;
    const int height = static_cast<int16_t>(word(pcx, 10) - word(pcx, 6)) + 1;
    ASSERT_EQ(width, ref.width);
    ASSERT_EQ(height, ref.height);

    test::TempDir dir;
    const test::Ran converted = test::convert_picture(dir, pcx);
    ASSERT_EQ(converted.status, 0) << converted.text;
    const test::Previewed previewed = test::run_preview({dir / "OUT"});
    ASSERT_EQ(previewed.status, 0) << previewed.err;
    EXPECT_EQ(previewed.err, "");

    // An 8-bit indexed PNG: IHDR's bit depth and colour type.
    const std::string png_bytes = test::read_file(dir / "OUT.png");
    ASSERT_GT(png_bytes.size(), 26u);
    EXPECT_EQ(byte(png_bytes, 24), 8);
    EXPECT_EQ(byte(png_bytes, 25), 3);

    const test::RgbImage got = test::read_png_rgb(dir / "OUT.png");
    ASSERT_EQ(got.width, is_16 ? 640 : 320);
    ASSERT_EQ(got.height, is_16 ? 480 : 200);

    const int row_size = is_16 ? 80 : 320;
    const int pixels_per_byte = is_16 ? 8 : 1;
    const int top = (got.height - height) / 2;
    // The converter works in whole bytes of a scan line, so the line's stored length, padding
    // included, decides the placing, not the width in pixels.
    const int kept = std::min(word(pcx, 66), row_size);
    // An odd gap puts the spare byte on the left: 14 bytes in a row of 320 start at (306 + 1) / 2
    // = 153. With 8 pixels a byte, 40 bytes of 80 start at byte 20, pixel 160.
    const int left = (row_size - kept + 1) / 2 * pixels_per_byte;

    // Off the picture the screen shows colour 0: palette file entry 0.
    const std::string plt = test::read_file(dir / "OUT.plt");
    std::vector<int> blank;
    // Widens 6-bit palette values to 8 bits by repeating the top bits at the bottom, so 63 gives
    // 255 and 32 gives 130.
    for (int k = 1; k <= 3; ++k) blank.push_back(byte(plt, k) << 2 | byte(plt, k) >> 4);

    int mismatches = 0;
    long checked = 0;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            const int px = x - left;
            const int py = y - top;
            const std::vector<int> shown = test::rgb_at(got, x, y);
            const bool on_picture = py >= 0 && py < height && px >= 0 && px < kept * pixels_per_byte;
            if (!on_picture) {
                if (shown != blank && ++mismatches <= 5) ADD_FAILURE() << "not blank at " << x << "," << y;
                continue;
            }
            if (px >= width) continue;  // the encoder's padding
            const uint8_t* want = &ref.rgb[3 * (static_cast<size_t>(py) * width + px)];
            for (int k = 0; k < 3; ++k) {
                // Six bits cannot hold every 8-bit value: 3 cut to 0 is 3 off, and 252 comes back
                // as 255, also 3 off.
                if (std::abs(shown[k] - want[k]) > 3) {
                    if (++mismatches <= 5)
                        ADD_FAILURE() << "pixel " << px << "," << py << " component " << k << " is "
                                      << shown[k] << ", the reference " << int(want[k]);
                    // One wrong component settles the pixel, so it counts once.
                    break;
                }
            }
            ++checked;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Fails if part of the picture was cropped, since cropped pixels are never compared above.
    EXPECT_EQ(checked, static_cast<long>(width) * height);
}

TEST(PreviewRoundTrip, ShowsWhatRealEncodersWrote)
{
    const std::vector<fs::path> all = fixtures_with_reference();
    // Without this floor, an empty or misplaced fixture folder would let the test pass having
    // checked nothing.
    ASSERT_GE(all.size(), 40u);
    for (const fs::path& pcx : all) {
        SCOPED_TRACE(pcx.filename().string());
        check_fixture(pcx);
    }
}

}  // namespace
}  // namespace graflip
