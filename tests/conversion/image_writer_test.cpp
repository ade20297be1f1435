// The image writer: where the decoded rows land in the image files, with
// their margins, for both screens. In memory, through the decoder.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversion/row_margins.h"
#include "support/decode_in_memory.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::decode_in_memory;
using test::numbered_row;
using test::numbered_rows;

// Gathers the sizes of the four plane files in one array, so that a case compares them all with a
// single ==. at() throws when a decode made fewer files, so a 256-colour picture, which makes one,
// does not belong here.
std::array<long, 4> sizes(const test::Decoded& d)
{
    return {static_cast<long>(d.files.at(0).size()), static_cast<long>(d.files.at(1).size()),
            static_cast<long>(d.files.at(2).size()), static_cast<long>(d.files.at(3).size())};
}

// What a source row lacks is split between the two margins, and an odd byte goes to the left one:
// 77 bytes in 80 leave 3, so 2 stand left and 1 right. A row as long as the screen's, or longer,
// has no margins and keeps only what fits.
TEST(RowMargins, KeepEveryByteThatFits)
{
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
        // The three parts must add up to one screen row; a byte more or less would shift every row
        // behind it.
        EXPECT_EQ(m.left_margin + m.kept + m.right_margin, c.row_size);
    }
}

// A plane file is a 7-byte header, the blank rows above the centred picture, and 80 bytes for each
// row written. With 350 rows, (480 - 350) / 2 = 65 stand above, so the size is 7 + (65 + 350) * 80
// = 33207. The first file is longer by the left margin of a row that does not follow, 10 bytes
// when a row has 60.
TEST(PlaneFiles, Sizes)
{
    // The case of 100 bytes shows the dealing: 78 fill one row of the first file, 80 with its
    // margins, so 11207 becomes 11287; the other 22 go behind a margin of 1 in the second file,
    // giving 11230.
    const struct {
        const char* what;
        int16_t height, bytes_per_line;
        std::string data;
        std::array<long, 4> sizes;
    } cases[] = {
        {"full screen", 480, 80, numbered_rows(1920, 80), {38407, 38407, 38407, 38407}},
        {"60 bytes, 350 rows", 350, 60, numbered_rows(1400, 60), {33217, 33207, 33207, 33207}},
        {"620 x 200, 78 bytes", 200, 78, numbered_rows(800, 78), {27208, 27207, 27207, 27207}},
        {"no data", 200, 78, "", {11208, 11207, 11207, 11207}},
        {"100 bytes of 78-byte rows", 200, 78, test::literal_bytes(100), {11287, 11230, 11207, 11207}},
        {"10 bytes past the picture: dropped", 480, 80, numbered_rows(1920, 80) + test::literal_bytes(10),
         {38407, 38407, 38407, 38407}},
        {"8 whole plane rows past the picture: dropped", 350, 60, numbered_rows(1408, 60),
         {33217, 33207, 33207, 33207}},
        {"a run that crosses the last row's end: the rest dropped", 1, 78,
         numbered_rows(3, 78) + test::literal_bytes(70) + "\xD4\x33", {19208, 19207, 19207, 19207}},
        {"rows of 81 bytes cut to 80", 480, 81, numbered_rows(1920, 81), {38407, 38407, 38407, 38407}},
        {"rows of 300 bytes cut to 80", 2, 300, numbered_rows(8, 300), {19287, 19287, 19287, 19287}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sizes(decode_in_memory(c.data, screen_12, c.bytes_per_line, c.height)), c.sizes);
    }
}

// Source row 4 * r + k must come out as row r of plane k. The row lengths tried give no margins, a
// left one alone, equal ones, and nearly nothing but margin.
TEST(PlaneFiles, RowsAreDealtToThePlanesInTurnAndKeptWhole)
{
    for (const int16_t bytes_per_line : {80, 79, 78, 60, 1}) {
        SCOPED_TRACE(bytes_per_line);
        const int height = 350;
        const test::Decoded d =
            decode_in_memory(numbered_rows(4 * height, bytes_per_line), screen_12, bytes_per_line, height);
        // The blank rows above the picture, (480 - 350) / 2.
        const int top_rows = 65;
        // Rounded up, so that the odd byte goes left: 79 bytes get 1 left and 0 right, a single
        // byte 40 left and 39 right.
        const int left = (80 - bytes_per_line + 1) / 2;
        // The length 7 is passed because the header holds zero bytes, at which the literal would
        // otherwise end. Its last two bytes, low byte first, make 0x81B0 = 33200, which is (65 +
        // 350) * 80: the margin left over at the end of the first file is not counted in it.
        const std::string header_and_top = std::string("\xFD\x00\xA0\x00\x00\xB0\x81", 7) + std::string(top_rows * 80, '\0');
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(d.files[k].substr(0, header_and_top.size()) == header_and_top) << "plane " << k;
            // A sample of eight rows, 0 to 343, is enough to show a shift, since an error in one
            // row moves those after it.
            for (int r = 0; r < height; r += 49) {
                const std::string row = d.files[k].substr(7 + (top_rows + r) * 80, 80);
                const std::string expected = std::string(left, '\0') + numbered_row(4 * r + k, bytes_per_line) +
                                             std::string(80 - left - bytes_per_line, '\0');
                EXPECT_EQ(row, expected) << "plane " << k << " row " << r;
            }
        }
        // Behind the last row, in .SV1: the left margin of a row that never comes.
        EXPECT_EQ(d.files[0].substr(7 + (top_rows + height) * 80), std::string(left, '\0'));
    }
}

// The 81st byte of each source row has to vanish. If it ran on, row 1 of a plane would no longer
// begin with its own first byte.
TEST(PlaneFiles, LongRowsAreCutToTheScreenRow)
{
    const test::Decoded d = decode_in_memory(numbered_rows(1920, 81), screen_12, 81, 480);
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 480; r += 97)
            EXPECT_EQ(d.files[k].substr(7 + r * 80, 80), numbered_row(4 * r + k, 80)) << "plane " << k << " row " << r;
}

TEST(PlaneFiles, ARunCrossingARowGoesOnInTheNextPlane)
{
    // 70 literal bytes, then a run of 20 that starts 8 bytes before the end
    // of the 78-byte row: 8 stay, 12 follow the next plane's left margin.
    const test::Decoded d = decode_in_memory(test::literal_bytes(70) + "\xD4\x33", screen_12, 78, 200);
    // 200 rows of 480 leave 140 blank ones above the picture.
    const size_t first_row = 7 + 140 * 80;
    // substr without a length takes all up to the end of the file, so this also proves that
    // nothing follows the row: the next left margin went to the second file.
    EXPECT_EQ(d.files[0].substr(first_row),
              std::string(1, '\0') + test::literal_bytes(70) + std::string(8, '\x33') + std::string(1, '\0'));
    EXPECT_EQ(d.files[1].substr(first_row), std::string(1, '\0') + std::string(12, '\x33'));
}

// A colour table whose bytes are all 0xC1: read as picture data it would
// show up as runs of 1.
const std::string table_after = test::colour_table([] {
    std::array<uint8_t, 768> t{};
    // As picture data 0xC1 is a run header of count 1 that takes the next byte as its value, so
    // these 768 bytes would decode to 384.
    t.fill(0xC1);
    return t;
}());

// The single file follows the same sum with rows of 320 bytes: 300 x 150 has 25 blank rows above,
// so 7 + (25 + 150) * 320 + 10 = 56017, the 10 being a left margin after the last row. At 319
// bytes the right margin is 0 and no such margin follows.
TEST(ScreenFile, Sizes)
{
    const struct {
        const char* what;
        int16_t height, bytes_per_line;
        std::string data;
        long size;
    } cases[] = {
        {"full screen", 200, 320, numbered_rows(200, 320), 64007},
        {"320 x 100", 100, 320, numbered_rows(100, 320), 48007},
        {"300 x 200", 200, 300, numbered_rows(200, 300), 64017},
        {"300 x 150", 150, 300, numbered_rows(150, 300), 56017},
        {"319 x 200", 200, 319, numbered_rows(200, 319), 64007},
        {"321-byte rows", 200, 321, numbered_rows(200, 321), 64007},
        // 1000 bytes, the 12 and 384 runs of the table: 4 rows and 185 bytes.
        {"data cut short: the colour table is read as data", 200, 300, test::literal_bytes(1000),
         7 + 10 + 4 * 320 + 185},
        {"data past the picture are not read", 200, 320, numbered_rows(210, 320), 64007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::Decoded d = decode_in_memory(c.data + table_after, screen_13, c.bytes_per_line, c.height);
        // An ASSERT, because files[0] is read next and must exist.
        ASSERT_EQ(d.files.size(), 1u);
        EXPECT_EQ(static_cast<long>(d.files[0].size()), c.size);
    }
}

TEST(ScreenFile, RowsAreCentredAndKeptWhole)
{
    const struct {
        int16_t height, bytes_per_line;
        int top_rows, left;
    } cases[] = {
        {200, 320, 0, 0},  {200, 319, 0, 1}, {150, 318, 25, 1}, {150, 300, 25, 10},
        {100, 301, 50, 10}, {1, 1, 99, 160}, {200, 400, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes_per_line << " bytes, " << c.height << " rows");
        const test::Decoded d =
            decode_in_memory(numbered_rows(c.height, c.bytes_per_line) + table_after, screen_13, c.bytes_per_line, c.height);
        const std::string& file = d.files[0];
        // Of a 400-byte row only the first 320 are expected.
        const int kept = std::min<int>(c.bytes_per_line, 320);
        // Stops the test while the file is too short, since substr throws when its start lies
        // beyond the end.
        ASSERT_GE(file.size(), 7u + 320u * static_cast<size_t>(c.top_rows + c.height));
        EXPECT_EQ(file.substr(7, 320 * c.top_rows), std::string(320 * c.top_rows, '\0'));
        for (int r = 0; r < c.height; ++r) {
            const std::string row = file.substr(7 + 320 * (c.top_rows + r), 320);
            const std::string expected =
                std::string(c.left, '\0') + numbered_row(r, kept) + std::string(320 - c.left - kept, '\0');
            ASSERT_EQ(row, expected) << "row " << r;
        }
        // Behind the last row: the left margin of a row that never comes,
        // unless the last row itself filled the length.
        const size_t end = 7 + 320 * static_cast<size_t>(c.top_rows + c.height);
        // With no right margin, a picture byte reaches the file's length and the writing ends
        // there: 319 bytes have margins 1 and 0, so the tail is 0. With 300 bytes the right margin
        // reaches it instead, and the next left margin of 10 still comes.
        const size_t tail = 320 - c.left - kept == 0 ? 0 : c.left;
        EXPECT_EQ(file.substr(end), std::string(tail, '\0'));
    }
}

TEST(ScreenFile, ARunCrossingARowGoesOnInTheNextRow)
{
    // A run of 20 starting 5 bytes before the end of a 300-byte row: 5 stay,
    // 15 follow the next row's left margin.
    const test::Decoded d = decode_in_memory(test::literal_bytes(295) + "\xD4\x33" + table_after, screen_13, 300, 200);
    const std::string& file = d.files[0];
    // Past the header, the left margin of 10 and the 295 literals: the 5 copies that fit, then the
    // right margin.
    EXPECT_EQ(file.substr(7 + 295 + 10, 15), std::string(5, '\x33') + std::string(10, '\0'));
    // The picture data end after these 15 copies, far short of 200 rows, so the 12 in front of the
    // colour table is decoded as the next picture byte.
    EXPECT_EQ(file.substr(7 + 320, 26), std::string(10, '\0') + std::string(15, '\x33') + "\x0C");
}

}  // namespace
}  // namespace graflip
