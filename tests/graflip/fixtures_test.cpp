// Pictures written by real PCX encoders (netpbm, ImageMagick, Pillow),
// converted in-process, loaded as BLOAD would by graflip-preview's loader,
// and held pixel by pixel against netpbm's own decode of the same file
// (its .ref.png), through the picture's own palette. The picture must
// stand where the screen centres it, and every other pixel of the screen
// must be colour 0.
//
// Where the picture goes is worked out here from the PCX header, not by
// the program's code; the image files are named here too, in plane order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "preview/bload.h"
#include "support/bytes.h"
#include "support/png_read.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

namespace fs = std::filesystem;
using test::word_at;

std::vector<fs::path> fixtures()
{
    std::vector<fs::path> found;
    for (const std::string& name : test::files_in(GRAFLIP_FIXTURES))
        if (fs::path(name).extension() == ".pcx") found.push_back(fs::path(GRAFLIP_FIXTURES) / name);
    return found;
}

// Compares one converted fixture; answers how many picture pixels matched.
long check_fixture(const fs::path& pcx_path)
{
    const std::string pcx = test::read_file(pcx_path.string());
    fs::path ref_path = pcx_path;
    const test::RgbImage ref = test::read_png_rgb(ref_path.replace_extension(".ref.png").string());
    EXPECT_FALSE(ref.rgb.empty()) << ref_path;
    if (ref.rgb.empty()) return 0;

    const bool is_16 = pcx[3] == 1;
    const int width = static_cast<int16_t>(word_at(pcx, 8) - word_at(pcx, 4)) + 1;
    const int height = static_cast<int16_t>(word_at(pcx, 10) - word_at(pcx, 6)) + 1;
    const int bytes_per_line = word_at(pcx, 66);
    EXPECT_EQ(width, ref.width);
    EXPECT_EQ(height, ref.height);

    test::TempDir dir;
    const test::Ran ran = test::convert_picture(dir, pcx);
    EXPECT_EQ(ran.status, 0) << ran.text;
    if (ran.status != 0) return 0;

    const preview::Screen screen =
        is_16 ? preview::load_screen(screen_12, {dir / "OUT.SV1", dir / "OUT.SV2", dir / "OUT.SV3", dir / "OUT.SV4"})
              : preview::load_screen(screen_13, {dir / "OUT.BSV"});
    EXPECT_EQ(screen.width, is_16 ? 640 : 320);
    EXPECT_EQ(screen.height, is_16 ? 480 : 200);

    // Centred: top rows above (a spare row below), the left margin the
    // larger half of the spare bytes of a screen row.
    const int row_bytes = is_16 ? 80 : 320;
    const int pixels_a_byte = is_16 ? 8 : 1;
    const int top = (screen.height - height) / 2;
    const int kept = std::min(bytes_per_line, row_bytes);
    const int left = (row_bytes - kept + 1) / 2 * pixels_a_byte;

    // The picture's own colours: the header's map, or the table at the end.
    const std::string palette = is_16 ? pcx.substr(16, 48) : pcx.substr(pcx.size() - 768);

    long matched = 0;
    int mismatches = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const int px = x - left;
            const int py = y - top;
            const uint8_t c = screen.colour[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)];
            if (py < 0 || py >= height || px < 0 || px >= std::min(width, kept * pixels_a_byte)) {
                // Off the picture, the encoder's padding included.
                if (c != 0 && ++mismatches <= 5) ADD_FAILURE() << "colour " << int(c) << " at " << x << "," << y;
                continue;
            }
            const uint8_t* want = &ref.rgb[3 * (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px))];
            const auto got = [&](int k) { return static_cast<unsigned char>(palette[3 * c + k]); };
            if (got(0) != want[0] || got(1) != want[1] || got(2) != want[2]) {
                if (++mismatches <= 5) ADD_FAILURE() << "pixel " << px << "," << py << " shows colour " << int(c);
                continue;
            }
            ++matched;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // The palette file holds the same colours at 6 bits.
    const std::string plt = test::read_file(dir / "OUT.plt");
    EXPECT_EQ(plt.size(), is_16 ? 49u : 769u);
    EXPECT_EQ(static_cast<unsigned char>(plt[0]), is_16 ? 15 : 255);
    for (size_t i = 0; i + 1 < plt.size(); ++i)
        if (static_cast<unsigned char>(plt[i + 1]) != static_cast<unsigned char>(palette[i]) >> 2) {
            ADD_FAILURE() << "palette byte " << i;
            break;
        }
    return matched;
}

TEST(RealEncoders, TheScreenShowsThePicture)
{
    const std::vector<fs::path> all = fixtures();
    ASSERT_GE(all.size(), 40u) << GRAFLIP_FIXTURES;
    for (const fs::path& pcx : all) {
        SCOPED_TRACE(pcx.filename().string());
        const std::string bytes = test::read_file(pcx.string());
        const long pixels = (static_cast<int16_t>(word_at(bytes, 8) - word_at(bytes, 4)) + 1L) *
                            (static_cast<int16_t>(word_at(bytes, 10) - word_at(bytes, 6)) + 1L);
        // Every pixel of the picture is on the screen: none is wider than a row.
        EXPECT_EQ(check_fixture(pcx), pixels);
    }
}

}  // namespace
}  // namespace graflip
