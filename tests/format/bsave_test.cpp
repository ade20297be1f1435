// BSAVE images: the top rows that centre a picture, the header's length,
// and the header's bytes.
#include <gtest/gtest.h>

#include <cstdio>

#include "format/bsave.h"

namespace graflip {
namespace {

// Seven bytes take 20 characters and the closing null, well inside the 32.
std::string hex(const std::array<uint8_t, bsave_header_size>& b)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
    return text;
}

// The file holds the blank rows above the picture but none below, so the length is (top_rows +
// rows) * bytes per row. For 350 rows in SCREEN 12, (480 - 350) / 2 = 65 and 415 * 80 = 33200, hex
// 81B0, stored as B0 81. Rows 479 and 478 share a length, since 0 + 479 = 1 + 478.
TEST(BsaveLayout, WorkedExamples)
{
    const struct {
        const ScreenMode& mode;
        int16_t rows;
        int16_t top_rows;
        uint16_t length;
        const char* header;
    } cases[] = {
        {screen_12, 480, 0, 38400, "FD 00 A0 00 00 00 96"},
        {screen_12, 479, 0, 38320, "FD 00 A0 00 00 B0 95"},  // the spare row goes below
        {screen_12, 478, 1, 38320, "FD 00 A0 00 00 B0 95"},
        {screen_12, 350, 65, 33200, "FD 00 A0 00 00 B0 81"},
        {screen_12, 200, 140, 27200, "FD 00 A0 00 00 40 6A"},
        {screen_12, 1, 239, 19200, "FD 00 A0 00 00 00 4B"},
        {screen_13, 200, 0, 64000, "FD 00 A0 00 00 00 FA"},
        {screen_13, 199, 0, 63680, "FD 00 A0 00 00 C0 F8"},
        {screen_13, 150, 25, 56000, "FD 00 A0 00 00 C0 DA"},
        {screen_13, 100, 50, 48000, "FD 00 A0 00 00 80 BB"},
        {screen_13, 1, 99, 32000, "FD 00 A0 00 00 00 7D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SCREEN " << c.mode.screen << ", " << c.rows << " rows");
        const BsaveLayout layout = bsave_layout(c.rows, c.mode);
        EXPECT_EQ(layout.top_rows, c.top_rows);
        EXPECT_EQ(layout.length, c.length);
        // The length in the header leaves out the header's own seven bytes.
        EXPECT_EQ(layout.file_size(), c.length + 7);
        EXPECT_EQ(hex(bsave_header_bytes(c.mode.segment, layout.length)), c.header);
    }
}

TEST(BsaveHeader, FieldsAreReadLittleEndian)
{
    // The two bytes of each word differ, so reading a word high byte first would give another
    // value: the offset would be 1000 hex, not 0010.
    const std::array<uint8_t, bsave_header_size> bytes = {0xFD, 0x00, 0xB8, 0x10, 0x00, 0x34, 0x12};
    const BsaveHeader h = parse_bsave_header(bytes);
    EXPECT_EQ(h.marker, 0xFD);
    EXPECT_EQ(h.segment, 0xB800);
    EXPECT_EQ(h.offset, 0x0010);
    EXPECT_EQ(h.length, 0x1234);
}

}  // namespace
}  // namespace graflip
