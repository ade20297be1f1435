// BSAVE headers, top rows and the horizontal margins.
#include <gtest/gtest.h>

#include "convert/bsave.h"
#include "convert/margins.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip {
namespace {

// The length in the header covers the blank rows above the picture and the picture, not the rows
// below. For 350 of 480 rows, (480 - 350) / 2 = 65 go on top and (65 + 350) * 80 = 33200, or
// 0x81B0, stored low byte first as B0 81.
TEST(BsaveLayout, WorkedExamples)
{
    const struct {
        PictureKind kind;
        int height;
        int top_rows;
        uint16_t length;
        const char* header;
    } cases[] = {
        {PictureKind::colours_16, 480, 0, 38400, "FD 00 A0 00 00 00 96"},
        {PictureKind::colours_16, 479, 0, 38320, "FD 00 A0 00 00 B0 95"},
        {PictureKind::colours_16, 478, 1, 38320, "FD 00 A0 00 00 B0 95"},
        {PictureKind::colours_16, 350, 65, 33200, "FD 00 A0 00 00 B0 81"},
        {PictureKind::colours_16, 200, 140, 27200, "FD 00 A0 00 00 40 6A"},
        {PictureKind::colours_16, 1, 239, 19200, "FD 00 A0 00 00 00 4B"},
        {PictureKind::colours_256, 200, 0, 64000, "FD 00 A0 00 00 00 FA"},
        {PictureKind::colours_256, 199, 0, 63680, "FD 00 A0 00 00 C0 F8"},
        {PictureKind::colours_256, 150, 25, 56000, "FD 00 A0 00 00 C0 DA"},
        {PictureKind::colours_256, 100, 50, 48000, "FD 00 A0 00 00 80 BB"},
        {PictureKind::colours_256, 1, 99, 32000, "FD 00 A0 00 00 00 7D"},
    };
    test::TempDir dir;
    test::TestConsole con;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " rows");
        const int row_size = c.kind == PictureKind::colours_16 ? 80 : 320;
        // The layout must follow from the height alone, wherever the picture's first row is
        // numbered.
        for (const int ymin : {0, -40, 1000}) {
            const auto ymax = static_cast<int16_t>(ymin + c.height - 1);
            const BsaveLayout layout = bsave_layout(static_cast<int16_t>(ymin), ymax, c.kind);
            EXPECT_EQ(layout.top_rows, c.top_rows);
            EXPECT_EQ(layout.length, c.length);
        }
        {
            OutFile f(con, dir / "img", Error::open_bsv);
            bsave_begin(f, bsave_layout(0, static_cast<int16_t>(c.height - 1), c.kind), c.kind);
            f.close();
        }
        const std::string bytes = test::read_file(dir / "img");
        // bsave_begin writes the 7 header bytes and the blank top rows but no picture rows, so the
        // file is still shorter than the length it announces.
        ASSERT_EQ(bytes.size(), 7u + static_cast<size_t>(c.top_rows * row_size));
        char hex[32];
        // Where char is signed, 0xFD would reach %02X as a negative int and print as FFFFFFFD.
        const auto b = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
        std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X %02X %02X %02X", b(0), b(1), b(2), b(3),
                      b(4), b(5), b(6));
        EXPECT_STREQ(hex, c.header);
        // With no top rows the search starts at the end of the file and also finds nothing.
        EXPECT_EQ(bytes.find_first_not_of('\0', 7), std::string::npos);
    }
}

TEST(RowMargins, KeepEveryByteThatFits)
{
    // An odd spare byte goes to the left: 77 bytes in a row of 80 leave 3, so 2 on the left and 1
    // on the right. A line longer than the row gets no margins and is cut to the row size.
    const struct {
        int16_t bytes_per_line, row_size, left, right, kept;
    } cases[] = {
        {80, 80, 0, 0, 80},   {79, 80, 1, 0, 79},   {78, 80, 1, 1, 78},   {77, 80, 2, 1, 77},
        {60, 80, 10, 10, 60}, {2, 80, 39, 39, 2},   {1, 80, 40, 39, 1},   {81, 80, 0, 0, 80},
        {82, 80, 0, 0, 80},   {32767, 80, 0, 0, 80},
        {320, 320, 0, 0, 320}, {319, 320, 1, 0, 319}, {318, 320, 1, 1, 318}, {301, 320, 10, 9, 301},
        {300, 320, 10, 10, 300}, {2, 320, 159, 159, 2}, {1, 320, 160, 159, 1}, {321, 320, 0, 0, 320},
        {1000, 320, 0, 0, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes_per_line << " in " << c.row_size);
        const RowMargins m = row_margins(c.bytes_per_line, c.row_size);
        EXPECT_EQ(m.left_margin, c.left);
        EXPECT_EQ(m.right_margin, c.right);
        EXPECT_EQ(m.kept, c.kept);
        // The three parts must fill the row exactly, or rows stored end to end would drift
        // sideways.
        EXPECT_EQ(m.left_margin + m.kept + m.right_margin, c.row_size);
    }
}

}  // namespace
}  // namespace graflip
