// The header tests and their order.
#include <gtest/gtest.h>

#include <optional>

#include "run/pcx_header.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::PcxFields;

// Builds the bytes of a whole header file and reads them back, so each case passes through the
// real byte layout. The copy's length comes from the string: `pcx_header` must give at most
// `PcxHeader::size` bytes, or the copy would run past `raw`. Fewer would leave zeros.
PcxHeader header_of(const PcxFields& f)
{
    const std::string bytes = test::pcx_header(f);
    std::array<uint8_t, PcxHeader::size> raw{};
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return parse_header(raw);
}

// The corners are inclusive: 0 to 639 is 640 wide. `f` is taken by value, so the shared base
// headers of the table stay as they are.
PcxFields window(PcxFields f, int xmin, int ymin, int xmax, int ymax)
{
    f.xmin = static_cast<int16_t>(xmin);
    f.ymin = static_cast<int16_t>(ymin);
    f.xmax = static_cast<int16_t>(xmax);
    f.ymax = static_cast<int16_t>(ymax);
    return f;
}

struct Case {
    const char* what;
    PcxFields fields;
    // Empty when the header is to be accepted.
    std::optional<Error> expected;
};

PcxFields with_manufacturer(uint8_t m)
{
    PcxFields f = PcxFields::colours_16(640, 480);
    f.manufacturer = m;
    f.bits_per_pixel = 24;  // would fail the next test too
    return f;
}

// 320 x 200 is within the limits of both picture kinds, so the kind alone can make these headers
// fail.
PcxFields kind(uint8_t bits, uint8_t planes)
{
    PcxFields f = PcxFields::colours_16(320, 200);
    f.bits_per_pixel = bits;
    f.nplanes = planes;
    return f;
}

// Leaves the window alone, so the row length need not match the width: 1 byte per line is accepted
// for a picture 640 wide.
PcxFields line(PcxFields f, int bytes_per_line)
{
    f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
    return f;
}

TEST(HeaderTests, InTheirOrder)
{
    const PcxFields c16 = PcxFields::colours_16(640, 480);
    const PcxFields c256 = PcxFields::colours_256(320, 200);
    // Rows with two faults pin the order: manufacturer, kind, size, then a damaged window. For 256
    // colours the 480-row limit comes before the 320 x 200 ones, so 400 x 500 is too tall but 400
    // x 300 too wide. The wrapping rows need xmax - xmin in 16 bits: 32767 + 32768 = 65535 is read
    // as -1. A ymax of 32767 must still be too tall, so adding 1 in 16 bits before the limit test
    // would break it.
    const Case cases[] = {
        {"16 colours, full screen", c16, std::nullopt},
        {"16 colours, window 100..739 x 50..529", window(c16, 100, 50, 739, 529), std::nullopt},
        {"16 colours, 641 wide", window(c16, 0, 0, 640, 479), Error::too_wide},
        {"16 colours, 481 tall", window(c16, 0, 0, 639, 480), Error::too_tall},
        {"16 colours, too wide and too tall", window(c16, 0, 0, 700, 700), Error::too_wide},
        {"256 colours, full screen", c256, std::nullopt},
        {"256 colours, 321 wide", window(c256, 0, 0, 320, 199), Error::too_wide},
        {"256 colours, 201 tall", window(c256, 0, 0, 319, 200), Error::too_tall},
        {"256 colours, 400 x 500: the 480-row test comes first", window(c256, 0, 0, 399, 499),
         Error::too_tall},
        {"256 colours, 641 x 100", window(c256, 0, 0, 640, 99), Error::too_wide},
        {"256 colours, 400 x 300", window(c256, 0, 0, 399, 299), Error::too_wide},
        {"manufacturer 11 comes before everything", with_manufacturer(11), Error::not_pcx},
        {"manufacturer 0", with_manufacturer(0), Error::not_pcx},
        {"4 bits per pixel", kind(4, 1), Error::wrong_type},
        {"24 bits per pixel", kind(24, 1), Error::wrong_type},
        {"8 bits in 3 planes", kind(8, 3), Error::wrong_type},
        {"1 bit in 1 plane", kind(1, 1), Error::wrong_type},
        {"1 bit in 3 planes", kind(1, 3), Error::wrong_type},
        {"0 bits", kind(0, 4), Error::wrong_type},
        {"window upside down across", window(c16, 10, 0, 9, 479), Error::damaged_header},
        {"window upside down downwards", window(c16, 0, 10, 639, 9), Error::damaged_header},
        {"kind is tested before a damaged window", window(kind(4, 1), 10, 10, 0, 0), Error::wrong_type},
        {"size is tested before a damaged window", window(c16, 0, 10, 700, 0), Error::too_wide},
        {"xmax 0x7FFF, xmin 0x8000 wraps to -1", window(c16, -32768, 0, 32767, 479),
         Error::damaged_header},
        {"xmin 0x8000, xmax 0: 32768 wide wraps negative", window(c16, -32768, 0, 0, 479),
         Error::damaged_header},
        {"ymin 0, ymax 0x7FFF: too tall", window(c16, 0, 0, 639, 32767), Error::too_tall},
        {"ymin 0xFFFF, ymax 0x7FFF wraps to -32768", window(c16, 0, -1, 639, 32767),
         Error::damaged_header},
        {"ymin 0xFFFF, ymax 0xFFFF: one row", window(c16, 0, -1, 639, -1), std::nullopt},
        {"bytes per line 0", line(c16, 0), Error::damaged_header},
        {"bytes per line -1", line(c16, -1), Error::damaged_header},
        {"bytes per line -32768", line(c16, -32768), Error::damaged_header},
        {"bytes per line 1", line(c16, 1), std::nullopt},
        {"bytes per line wider than the screen row", line(c256, 32767), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test_header(header_of(c.fields)).error, c.expected);
    }
}

// 8 x 8 fits either kind, so only bits and planes tell the two headers apart.
TEST(HeaderTests, KindFollowsBitsAndPlanes)
{
    EXPECT_EQ(test_header(header_of(PcxFields::colours_16(8, 8))).kind, PictureKind::colours_16);
    EXPECT_EQ(test_header(header_of(PcxFields::colours_256(8, 8))).kind, PictureKind::colours_256);
}

TEST(HeaderTests, FieldsAreReadLittleEndianAndSigned)
{
    // 300 is 0x012C, and with its bytes swapped would read as 11265; -2 would read as 65534 if
    // unsigned. The window makes no sense as a picture, which is no matter here: parsing alone
    // does not judge it.
    PcxFields f = window(PcxFields::colours_16(1, 1), -2, 300, 0x1234, -300);
    f.bytes_per_line = -5;
    // The first and last of the 48 bytes, 16 colours of 3, show a table read from the wrong offset
    // or cut short.
    f.colormap[0] = 0xAB;
    f.colormap[47] = 0xCD;
    const PcxHeader h = header_of(f);
    EXPECT_EQ(h.xmin, -2);
    EXPECT_EQ(h.ymin, 300);
    EXPECT_EQ(h.xmax, 0x1234);
    EXPECT_EQ(h.ymax, -300);
    EXPECT_EQ(h.bytes_per_line, -5);
    EXPECT_EQ(h.colormap[0], 0xAB);
    EXPECT_EQ(h.colormap[47], 0xCD);
}

}  // namespace
}  // namespace graflip
