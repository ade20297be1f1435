// Pictures written by real PCX encoders (netpbm, ImageMagick, Pillow),
// converted, loaded as BLOAD would, and held against netpbm's own decode
// of the same file, placed where the converter centres it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/conversion.h"
#include "support/png_read.h"
#include "support/screen.h"

namespace graflip {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    std::string pcx;
    std::string reference;
};

// Looks only in the folder itself, so the pictures under refused/ stay out. "a.pcx" is paired with
// "a.ref.png" without a look whether that exists; check_fixture fails on a reference it cannot
// read. Sorted because a directory is listed in no set order.
std::vector<Fixture> fixtures()
{
    std::vector<Fixture> found;
    for (const auto& e : fs::directory_iterator(GRAFLIP_FIXTURES)) {
        if (e.path().extension() != ".pcx") continue;
        fs::path ref = e.path();
        ref.replace_extension(".ref.png");
        found.push_back({e.path().string(), ref.string()});
    }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.pcx < b.pcx; });
    return found;
}

// A signed 16-bit little-endian number: 80 02 gives 640, FF FF gives -1. The bytes go through
// unsigned char so that one from 80 up does not spread its sign over the other. Both bytes must be
// there; nothing checks it.
int word(const std::string& b, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                                      static_cast<unsigned char>(b[at + 1]) << 8));
}

// Compares one converted fixture; answers how many pixels were checked.
long check_fixture(const Fixture& fx)
{
    const std::string pcx = test::read_file(fx.pcx);
    const test::RgbImage ref = test::read_png_rgb(fx.reference);
    EXPECT_FALSE(ref.rgb.empty()) << fx.reference;
    if (ref.rgb.empty()) return 0;

    // Byte 3 of a PCX header is the bits per pixel in each plane: 1 here means the four-plane
    // 16-colour kind, anything else is taken as 256 colours.
    const bool is_16 = pcx[3] == 1;
    // The header holds the first and last column, both inside the picture: 0 and 319 make 320.
    // Height is found likewise from the rows.
    const int width = static_cast<int16_t>(word(pcx, 8) - word(pcx, 4)) + 1;
    const int height = static_cast<int16_t>(word(pcx, 10) - word(pcx, 6)) + 1;
    const int bytes_per_line = word(pcx, 66);
    EXPECT_EQ(width, ref.width);
    EXPECT_EQ(height, ref.height);

    test::TempDir dir;
    const test::Ran ran = test::convert_picture(dir, pcx);
    EXPECT_EQ(ran.status, 0) << ran.text;

    const int screen_rows = is_16 ? 480 : 200;
    const int row_size = is_16 ? 80 : 320;
    const int pixels_per_byte = is_16 ? 8 : 1;
    // An odd spare row goes below: 479 rows of 480 start at row 0.
    const int top = (screen_rows - height) / 2;
    const int kept = std::min(bytes_per_line, row_size);
    // Centred by whole bytes, and an odd spare byte goes to the left, unlike the rows: 101 bytes
    // of 320 start at (320 - 101 + 1) / 2 = 110, leaving 109 on the right. In 16 colours 14 bytes
    // of 80 start at byte 33, pixel 264.
    const int left = (row_size - kept + 1) / 2 * pixels_per_byte;

    const test::Screen screen =
        is_16 ? test::screen_12({dir / "OUT.SV1", dir / "OUT.SV2", dir / "OUT.SV3", dir / "OUT.SV4"})
              : test::screen_13(dir / "OUT.BSV");
    EXPECT_FALSE(screen.colour.empty());
    if (screen.colour.empty()) return 0;

    // The picture's own colours: the header's map, or the table at the end.
    const std::string palette = is_16 ? pcx.substr(16, 48) : pcx.substr(pcx.size() - 768);

    long checked = 0;
    int mismatches = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const int px = x - left;
            const int py = y - top;
            const uint8_t c = screen.at(x, y);
            const bool in_rows = py >= 0 && py < height;
            // Measured in the bytes stored, not in the width, so the padding counts as part of the
            // picture and need not be blank.
            const bool in_bytes = px >= 0 && px < kept * pixels_per_byte;
            if (!(in_rows && in_bytes)) {
                // Every mismatch is counted, but only the first four are reported, so a misplaced
                // picture does not flood the output.
                if (c != 0 && ++mismatches < 5) ADD_FAILURE() << "not blank at " << x << "," << y;
                continue;
            }
            // A row of 100 pixels stored in 14 bytes covers 112; the last 12 may hold anything.
            if (px >= width) continue;  // the encoder's padding
            const uint8_t* want = &ref.rgb[3 * (static_cast<size_t>(py) * width + px)];
            // Colours are compared rather than numbers, as the reference has only RGB. Two entries
            // of the same colour would pass for each other.
            const auto got = [&](int k) { return static_cast<unsigned char>(palette[3 * c + k]); };
            if ((got(0) != want[0] || got(1) != want[1] || got(2) != want[2]) && ++mismatches < 5)
                ADD_FAILURE() << "pixel " << px << "," << py << " shows colour " << int(c);
            ++checked;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // The palette file holds the same colours at 6 bits.
    const std::string plt = test::read_file(dir / "OUT.plt");
    // One leading byte and three for each colour: 1 + 3 * 16 or 1 + 3 * 256.
    EXPECT_EQ(plt.size(), is_16 ? 49u : 769u);
    // The leading byte is skipped. Writing i + 1 < size keeps an empty file from wrapping the
    // unsigned bound.
    for (size_t i = 0; i + 1 < plt.size(); ++i)
        if (static_cast<unsigned char>(plt[i + 1]) != static_cast<unsigned char>(palette[i]) >> 2) {
            ADD_FAILURE() << "palette byte " << i;
            break;
        }
    return checked;
}

TEST(RealEncoders, ScreenShowsThePicture)
{
    const std::vector<Fixture> all = fixtures();
    // An empty or half-filled folder would otherwise pass with little or nothing compared.
    ASSERT_GE(all.size(), 40u);
    for (const Fixture& fx : all) {
        SCOPED_TRACE(fx.pcx);
        const long checked = check_fixture(fx);
        EXPECT_GT(checked, 0);
    }
}

// Status 5 is for a layout of bits and planes that is not converted, 6 for too wide, 7 for too
// tall. The size cases are one pixel or row past the screen, such as 321 of 320. No palette file
// may be left behind.
TEST(RealEncoders, RefusedLayouts)
{
    const struct {
        const char* file;
        int status;
    } cases[] = {
        {"2colours-1bit-1plane-pil.pcx", 5},     {"5colours-1bit-3planes-netpbm.pcx", 5},
        {"packed-4bit-1plane-netpbm.pcx", 5},    {"rgba-8bit-4planes-im.pcx", 5},
        {"truecolour-8bit-3planes-netpbm.pcx", 5}, {"too-tall-320x201-256colours.pcx", 7},
        {"too-tall-640x481-16colours.pcx", 7},   {"too-wide-321x2-256colours.pcx", 6},
        {"too-wide-641x2-16colours.pcx", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        const test::Ran ran =
            test::convert_picture(dir, test::read_file(std::string(GRAFLIP_FIXTURES "/refused/") + c.file));
        EXPECT_EQ(ran.status, c.status);
        EXPECT_FALSE(test::file_exists(dir / "OUT.plt"));
    }
}

}  // namespace
}  // namespace graflip
