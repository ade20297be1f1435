// Pictures written by real PCX encoders (netpbm, ImageMagick, Pillow),
// converted in-process for every screen that shows their layout and size,
// loaded here as BLOAD loads them into display memory, and held pixel by
// pixel against netpbm's own decode of the same file (its .ref.png). The
// picture must stand where the screen centres it, and every other pixel of
// the screen must be colour 0. graflip-preview's PNG of the same files must
// be the same screen.
//
// The screens are written down here as the hardware has them (segment,
// banks, row bytes, how a byte holds its pixels), not taken from the
// program's table; where the picture goes is worked out from the PCX
// header, and the image files are named here too, in plane order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>

#include "preview/preview.h"
#include "support/bytes.h"
#include "support/png_read.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

namespace fs = std::filesystem;
using test::word_at;

// One of QBasic's graphics screens, as its display memory holds it.
struct Screen {
    int number;
    int bits;       // a pixel in each plane, of display memory and of the PCX it takes
    int planes;     // each its own image file where more than one
    int width;
    int rows;
    int row_bytes;  // one row in one plane
    uint16_t segment;
    bool cga_banks;  // even rows from 0, odd rows from 2000h
    int colours;
    bool by_default;  // a PCX of its layout goes to it without --screen
};

constexpr Screen screens[] = {
    {1, 2, 1, 320, 200, 80, 0xB800, true, 4, false},     {2, 1, 1, 640, 200, 80, 0xB800, true, 2, false},
    {7, 1, 4, 320, 200, 40, 0xA000, false, 16, false},   {8, 1, 4, 640, 200, 80, 0xA000, false, 16, false},
    {9, 1, 4, 640, 350, 80, 0xA000, false, 16, false},   {11, 1, 1, 640, 480, 80, 0xA000, false, 2, false},
    {12, 1, 4, 640, 480, 80, 0xA000, false, 16, true},   {13, 8, 1, 320, 200, 320, 0xA000, false, 256, true},
};

// An index from a number that is never negative.
constexpr size_t at(int n)
{
    return static_cast<size_t>(n);
}

constexpr size_t cga_bank = 0x2000;
constexpr size_t cga_bank_rows = 100;

// The header fields of a fixture that the tests need.
struct Pcx {
    std::string bytes;
    int bits = 0;
    int planes = 0;
    int width = 0;
    int height = 0;
    int bytes_per_line = 0;

    explicit Pcx(const fs::path& path) : bytes(test::read_file(path.string()))
    {
        bits = static_cast<unsigned char>(bytes[3]);
        planes = static_cast<unsigned char>(bytes[65]);
        width = static_cast<int16_t>(word_at(bytes, 8) - word_at(bytes, 4)) + 1;
        height = static_cast<int16_t>(word_at(bytes, 10) - word_at(bytes, 6)) + 1;
        bytes_per_line = word_at(bytes, 66);
    }
    bool takes(const Screen& s) const { return s.bits == bits && s.planes == planes; }
    bool fits(const Screen& s) const { return width <= s.width && height <= s.rows; }
    // The colours as the file holds them: the header's 16, or the table at the end.
    std::string colours() const { return bits == 8 ? bytes.substr(bytes.size() - 768) : bytes.substr(16, 48); }
};

std::vector<fs::path> fixtures()
{
    std::vector<fs::path> found;
    for (const std::string& name : test::files_in(GRAFLIP_FIXTURES))
        if (fs::path(name).extension() == ".pcx") found.push_back(fs::path(GRAFLIP_FIXTURES) / name);
    return found;
}

std::vector<std::string> image_files(const test::TempDir& dir, const Screen& s)
{
    if (s.planes == 1) return {dir / "OUT.BSV"};
    return {dir / "OUT.SV1", dir / "OUT.SV2", dir / "OUT.SV3", dir / "OUT.SV4"};
}

// What BLOAD leaves in a segment that was all zero: the file's `length`
// bytes from offset 0. Checks the header on the way.
std::vector<uint8_t> bload(const std::string& path, const Screen& s)
{
    const std::string file = test::read_file(path);
    std::vector<uint8_t> memory(0x10000);
    EXPECT_GE(file.size(), 7u) << path;
    if (file.size() < 7) return memory;
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 0xFD) << path;
    EXPECT_EQ(static_cast<uint16_t>(word_at(file, 1)), s.segment) << path;
    EXPECT_EQ(word_at(file, 3), 0) << path;
    const size_t length = static_cast<uint16_t>(word_at(file, 5));
    EXPECT_GE(file.size(), 7 + length) << path << ": shorter than its length";
    std::copy_n(file.begin() + 7, std::min(length, file.size() - 7), memory.begin());
    return memory;
}

// The screen's colour numbers, built from memory as the adapter shows it:
// a byte's leftmost pixel in its top bits, plane k giving bits k * bits on.
std::vector<uint8_t> shown(const Screen& s, const std::vector<std::vector<uint8_t>>& planes)
{
    std::vector<uint8_t> colour(at(s.width) * at(s.rows));
    const int mask = (1 << s.bits) - 1;
    for (int y = 0; y < s.rows; ++y) {
        const size_t row = s.cga_banks ? at(y % 2) * cga_bank + at(y / 2) * at(s.row_bytes) : at(y) * at(s.row_bytes);
        for (int x = 0; x < s.width; ++x) {
            const int bit = x * s.bits;
            int c = 0;
            for (size_t k = 0; k < planes.size(); ++k)
                c |= (planes[k][row + at(bit / 8)] >> (8 - s.bits - bit % 8) & mask) << (k * at(s.bits));
            colour[at(y) * at(s.width) + at(x)] = static_cast<uint8_t>(c);
        }
    }
    return colour;
}

test::Ran convert(const test::TempDir& dir, const Pcx& pcx, const Screen& s, bool name_the_screen)
{
    return test::convert_picture(name_the_screen ? s.number : 0, dir, pcx.bytes);
}

int expand(uint8_t level)
{
    return level << 2 | level >> 4;
}

// Converts one fixture for one screen and compares; answers how many
// picture pixels matched.
long check_fixture(const fs::path& pcx_path, const Pcx& pcx, const Screen& s)
{
    fs::path ref_path = pcx_path;
    const test::RgbImage ref = test::read_png_rgb(ref_path.replace_extension(".ref.png").string());
    EXPECT_FALSE(ref.rgb.empty()) << ref_path;
    if (ref.rgb.empty()) return 0;
    EXPECT_EQ(pcx.width, ref.width);
    EXPECT_EQ(pcx.height, ref.height);

    test::TempDir dir;
    const test::Ran ran = convert(dir, pcx, s, !s.by_default);
    EXPECT_EQ(ran.status, 0) << ran.text << ran.errors;
    if (ran.status != 0) return 0;

    // Centred: top rows above (a spare row below), the left margin the
    // larger half of the spare bytes of a screen row.
    const int top = (s.rows - pcx.height) / 2;
    const int kept = std::min(pcx.bytes_per_line, s.row_bytes);
    const int pixels_a_byte = 8 / s.bits;
    const int left = (s.row_bytes - kept + 1) / 2 * pixels_a_byte;
    const int across = std::min(pcx.width, kept * pixels_a_byte);

    std::vector<std::vector<uint8_t>> memory;
    for (const std::string& file : image_files(dir, s)) {
        memory.push_back(bload(file, s));
        const std::string bytes = test::read_file(file);
        if (bytes.size() < 7) continue;
        const size_t length = static_cast<uint16_t>(word_at(bytes, 5));
        if (s.cga_banks) {
            // The whole 16 KB: even rows, 192 zeros, odd rows, 192 zeros.
            EXPECT_EQ(bytes.size(), 7u + 0x4000) << file;
            EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7)) << file;
            for (const size_t gap : {cga_bank_rows * 80, cga_bank + cga_bank_rows * 80})
                EXPECT_EQ(bytes.substr(7 + gap, cga_bank - cga_bank_rows * 80), std::string(192, '\0')) << file;
        } else {
            // The top rows and the picture's; nothing below it.
            EXPECT_EQ(length, at((top + pcx.height) * s.row_bytes)) << file;
        }
    }
    const std::vector<uint8_t> screen = shown(s, memory);

    // The palette file: the screen's number of entries, as the VGA's 6 bits.
    const std::string plt = test::read_file(dir / "OUT.plt");
    EXPECT_EQ(plt.size(), 1 + 3 * at(s.colours));
    if (plt.size() != 1 + 3 * at(s.colours)) return 0;
    EXPECT_EQ(static_cast<unsigned char>(plt[0]), s.colours - 1);
    const auto entry = [&](int c, int k) { return static_cast<unsigned char>(plt[1 + 3 * at(c) + at(k)]); };
    const std::string file_colours = pcx.colours();
    const auto file_colour = [&](int c, int k) { return static_cast<unsigned char>(file_colours[3 * at(c) + at(k)]); };

    long matched = 0;
    int mismatches = 0;
    std::set<int> used;
    for (int y = 0; y < s.rows; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int px = x - left;
            const int py = y - top;
            const uint8_t c = screen[at(y) * at(s.width) + at(x)];
            if (py < 0 || py >= pcx.height || px < 0 || px >= across) {
                // Off the picture, the encoder's padding included.
                if (c != 0 && ++mismatches <= 5) ADD_FAILURE() << "colour " << int(c) << " at " << x << "," << y;
                continue;
            }
            used.insert(c);
            const uint8_t* want = &ref.rgb[3 * (at(py) * at(pcx.width) + at(px))];
            // What the VGA shows through the palette file, and for 16 and
            // 256 colours the file's own colour exactly.
            bool same = true;
            for (int k = 0; k < 3; ++k) {
                same = same && entry(c, k) == want[k] >> 2;
                if (s.colours > 4) same = same && file_colour(c, k) == want[k];
            }
            if (!same) {
                if (++mismatches <= 5) ADD_FAILURE() << "pixel " << px << "," << py << " shows colour " << int(c);
                continue;
            }
            ++matched;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // Where the colours the pixels use differ in 6 bits, the palette file
    // holds the file's colours, every entry (2 and 4 colours otherwise get
    // the adapter's own, which the pixels above are held to).
    // Colour 0 shows round a picture smaller than the screen too.
    if (pcx.width < s.width || pcx.height < s.rows) used.insert(0);
    std::set<std::array<int, 3>> levels;
    for (const int c : used) levels.insert({file_colour(c, 0) >> 2, file_colour(c, 1) >> 2, file_colour(c, 2) >> 2});
    if (s.colours > 4 || levels.size() == used.size())
        for (size_t i = 0; i + 1 < plt.size(); ++i)
            if (static_cast<unsigned char>(plt[i + 1]) != file_colour(0, static_cast<int>(i)) >> 2) {
                ADD_FAILURE() << "palette byte " << i;
                break;
            }

    // graflip-preview draws the same screen in the palette file's colours;
    // 7, 8 and 9 it takes when asked, their plane files being SCREEN 12's
    // too. The others it knows from the files.
    const std::string png = dir / "OUT.png";
    const std::string asked = "--screen=" + std::to_string(s.number);
    std::vector<std::string_view> args = {"graflip-preview"};
    if (s.number >= 7 && s.number <= 9) args.push_back(asked);
    const std::string out = dir / "OUT";
    args.push_back(out);
    args.push_back(png);
    std::ostringstream said, complained;
    EXPECT_EQ(preview::preview_run(args, said, complained).status, 0) << complained.str();
    const test::StoredPng drawn = test::read_stored_png_file(png);
    EXPECT_EQ(drawn.fault, "");
    EXPECT_EQ(drawn.colour_type, 3);
    EXPECT_EQ(drawn.width, s.width);
    EXPECT_EQ(drawn.height, s.rows);
    if (drawn.width == s.width && drawn.height == s.rows && drawn.pixels.size() == screen.size()) {
        EXPECT_TRUE(drawn.pixels == screen) << "graflip-preview draws another screen";
        for (const int c : used) {
            EXPECT_LT(at(c), drawn.palette.size());
            if (at(c) >= drawn.palette.size()) break;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(drawn.palette[at(c)][at(k)], expand(entry(c, k))) << "colour " << c;
        }
    }
    return matched;
}

TEST(RealEncoders, EveryScreenOfTheirLayoutShowsThePicture)
{
    const std::vector<fs::path> all = fixtures();
    ASSERT_GE(all.size(), 60u) << GRAFLIP_FIXTURES;
    std::set<int> covered;
    for (const fs::path& path : all) {
        const Pcx pcx(path);
        for (const Screen& s : screens) {
            if (!pcx.takes(s) || !pcx.fits(s)) continue;
            SCOPED_TRACE(path.filename().string() + " on SCREEN " + std::to_string(s.number));
            covered.insert(s.number);
            // Every pixel of the picture is on the screen: none is wider than a row.
            EXPECT_EQ(check_fixture(path, pcx, s), static_cast<long>(pcx.width) * pcx.height);
        }
    }
    EXPECT_EQ(covered.size(), std::size(screens));
}

TEST(RealEncoders, AScreenTooSmallForThePictureRefusesIt)
{
    // Each too wide or too tall for some screen of its layout, refused as a
    // picture too large for SCREEN 12 or 13 is.
    for (const fs::path& path : fixtures()) {
        const Pcx pcx(path);
        for (const Screen& s : screens) {
            if (!pcx.takes(s) || pcx.fits(s)) continue;
            SCOPED_TRACE(path.filename().string() + " on SCREEN " + std::to_string(s.number));
            test::TempDir dir;
            const test::Ran ran = convert(dir, pcx, s, true);
            EXPECT_EQ(ran.status, pcx.width > s.width ? 6 : 7) << ran.errors;
            EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"IN.PCX"});
        }
    }
}

TEST(RealEncoders, LayoutsOfNoDefaultScreenNameTheScreensThatTakeThem)
{
    for (const fs::path& path : fixtures()) {
        const Pcx pcx(path);
        std::string takers;
        bool by_default = false;
        for (const Screen& s : screens)
            if (pcx.takes(s)) {
                takers += " --screen=" + std::to_string(s.number);
                by_default = by_default || s.by_default;
            }
        if (by_default) continue;
        SCOPED_TRACE(path.filename().string());
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(dir, pcx.bytes);
        EXPECT_EQ(ran.status, 5);
        std::istringstream names(takers);
        for (std::string name; names >> name;) EXPECT_NE(ran.errors.find(name), std::string::npos) << ran.errors;
        EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"IN.PCX"});
    }
}

}  // namespace
}  // namespace graflip
