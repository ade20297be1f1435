// The 256-colour image writer, through whole runs.
#include <gtest/gtest.h>

#include "support/conversion.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::PcxFields;

// A colour table whose bytes are all 0xC1: read as picture data it would
// show up as runs of 1.
const std::string table_after = test::colour_table([] {
    std::array<uint8_t, 768> t{};
    t.fill(0xC1);
    return t;
}());

std::string picture_256(int width, int height, int bytes_per_line, const std::string& data)
{
    PcxFields f = PcxFields::colours_256(width, height);
    f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
    return test::pcx_header(f) + data + table_after;
}

TEST(Image320, FileSizes)
{
    const struct {
        const char* what;
        int width, height, bytes_per_line;
        std::string data;
        long size;
    } cases[] = {
        {"full screen", 320, 200, 320, test::numbered_rows(200, 320), 64007},
        {"320 x 100", 320, 100, 320, test::numbered_rows(100, 320), 48007},
        {"300 x 200", 300, 200, 300, test::numbered_rows(200, 300), 64017},
        {"300 x 150", 300, 150, 300, test::numbered_rows(150, 300), 56017},
        {"319 x 200", 319, 200, 319, test::numbered_rows(200, 319), 64007},
        {"321-byte rows", 320, 200, 321, test::numbered_rows(200, 321), 64007},
        // 1000 bytes, the 12 and 384 runs of the table: 4 rows and 185 bytes.
        {"data cut short: the colour table is read as data", 300, 200, 300, test::literal_bytes(1000),
         7 + 10 + 4 * 320 + 185},
        {"data past the picture are not read", 320, 200, 320, test::numbered_rows(210, 320), 64007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Ran ran =
            test::convert_picture(dir, picture_256(c.width, c.height, c.bytes_per_line, c.data));
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(test::file_size(dir / "OUT.BSV"), c.size);
    }
}

TEST(Image320, RowsAreCentredAndKeptWhole)
{
    const struct {
        int width, height, bytes_per_line, top_rows, left;
    } cases[] = {
        {320, 200, 320, 0, 0},  {319, 200, 319, 0, 1}, {318, 150, 318, 25, 1},
        {300, 150, 300, 25, 10}, {301, 100, 301, 50, 10}, {1, 1, 1, 99, 160},
        {320, 200, 400, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes_per_line << " bytes, " << c.height << " rows");
        test::TempDir dir;
        test::convert_picture(dir, picture_256(c.width, c.height, c.bytes_per_line,
                                               test::numbered_rows(c.height, c.bytes_per_line)));
        const std::string file = test::read_file(dir / "OUT.BSV");
        const int kept = std::min(c.bytes_per_line, 320);
        ASSERT_GE(file.size(), 7u + 320u * static_cast<size_t>(c.top_rows + c.height));
        EXPECT_EQ(file.substr(7, 320 * c.top_rows), std::string(320 * c.top_rows, '\0'));
        for (int r = 0; r < c.height; ++r) {
            const std::string row = file.substr(7 + 320 * (c.top_rows + r), 320);
            const std::string expected = std::string(c.left, '\0') + test::numbered_row(r, kept) +
                                         std::string(320 - c.left - kept, '\0');
            ASSERT_EQ(row, expected) << "row " << r;
        }
        // Behind the last row: the left margin of a row that never comes,
        // unless the last row itself filled the budget.
        const size_t end = 7 + 320 * static_cast<size_t>(c.top_rows + c.height);
        const size_t tail = 320 - c.left - kept == 0 ? 0 : c.left;
        EXPECT_EQ(file.substr(end), std::string(tail, '\0'));
    }
}

TEST(Image320, RunCrossingARowAndTheLastRow)
{
    // A run of 20 starting 5 bytes before the end of a 300-byte row: 5 stay,
    // 15 follow the next row's left margin.
    {
        test::TempDir dir;
        const std::string data = test::literal_bytes(295) + "\xD4\x33";
        test::convert_picture(dir, picture_256(300, 200, 300, data));
        const std::string file = test::read_file(dir / "OUT.BSV");
        EXPECT_EQ(file.substr(7 + 295 + 10, 15), std::string(5, '\x33') + std::string(10, '\0'));
        EXPECT_EQ(file.substr(7 + 320, 26), std::string(10, '\0') + std::string(15, '\x33') + "\x0C");
    }
    // A run going on past the last row: one more copy lands after the next
    // left margin, then the writer is full.
    {
        test::TempDir dir;
        const std::string data = test::numbered_rows(1, 300).substr(0, 298) + "\xD4\x33";
        test::convert_picture(dir, picture_256(300, 1, 300, data));
        const std::string file = test::read_file(dir / "OUT.BSV");
        EXPECT_EQ(file.size(), 7u + 320 * 100 + 10 + 1);
    }
}

}  // namespace
}  // namespace graflip
