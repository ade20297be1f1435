// The palette file of both kinds.
#include <gtest/gtest.h>

#include "support/conversion.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::PcxFields;

// The palette file is one byte of 0x0F, then the header's 48 components in order, each cut to 6
// bits by dropping its two low bits: 127 gives 31 and 128 gives 32.
TEST(Palette, SixteenColoursFromTheHeader)
{
    const struct {
        const char* what;
        int (*component)(int);
        int (*level)(int);
    } cases[] = {
        {"0, 4, 8 .. 188", [](int i) { return 4 * i; }, [](int i) { return i; }},
        {"all 255", [](int) { return 255; }, [](int) { return 63; }},
        {"3, 127, 128, 252 round down", [](int i) { return std::array{3, 127, 128, 252}[i % 4]; },
         [](int i) { return std::array{0, 31, 32, 63}[i % 4]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PcxFields f = PcxFields::colours_16(8, 1);
        for (int i = 0; i < 48; ++i) f.colormap[i] = static_cast<uint8_t>(c.component(i));
        test::TempDir dir;
        // Nothing follows the header here, and the palette must be written all the same.
        test::convert_picture(dir, test::pcx_header(f));
        std::string expected(1, '\x0F');
        for (int i = 0; i < 48; ++i) expected += static_cast<char>(c.level(i));
        EXPECT_EQ(test::read_file(dir / "OUT.plt"), expected);
    }
}

TEST(Palette, TwoHundredFiftySixColoursFromTheLast768Bytes)
{
    std::array<uint8_t, 768> grey{};
    for (int v = 0; v < 256; ++v) grey[3 * v] = grey[3 * v + 1] = grey[3 * v + 2] = static_cast<uint8_t>(v);
    std::string expected(1, '\xFF');
    for (int v = 0; v < 256; ++v) expected += std::string(3, static_cast<char>(v >> 2));

    const PcxFields f = PcxFields::colours_256(320, 200);
    const std::string data = test::numbered_rows(200, 320);
    const std::string table = test::colour_table(grey);
    // The table is taken as the last 768 bytes of the file, so neither the byte before it nor the
    // length of the data matters; substr(1) takes off the 12.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"behind its 12", test::pcx_header(f) + data + table},
        {"with no 12 before it", test::pcx_header(f) + data + table.substr(1)},
        {"with other bytes before it", test::pcx_header(f) + data + "\x07\x07" + table.substr(1)},
        {"data cut short", test::pcx_header(f) + data.substr(0, 5000) + table},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        EXPECT_EQ(test::convert_picture(dir, c.file).status, 0);
        EXPECT_EQ(test::read_file(dir / "OUT.plt"), expected);
    }
}

TEST(Palette, ReadingTheTableLeavesTheDataWhereTheyStart)
{
    // The first data byte is a run: had the table read moved the position,
    // the picture would start elsewhere.
    test::TempDir dir;
    PcxFields f = PcxFields::colours_256(320, 1);
    // 0xC5 is a run of 5, here of 0x2A. Of the 900 bytes after it the last 768 are the table,
    // which leaves 132 as pixels.
    test::convert_picture(dir, test::pcx_header(f) + "\xC5\x2A" + std::string(900, '\x01'));
    const std::string file = test::read_file(dir / "OUT.BSV");
    // One row of 200 has (200 - 1) / 2 = 99 blank rows above it, behind the 7 header bytes.
    // Starting one byte late would give a single 0x2A before the 0x01.
    EXPECT_EQ(file.substr(7 + 99 * 320, 6), "\x2A\x2A\x2A\x2A\x2A\x01");
}

}  // namespace
}  // namespace graflip
