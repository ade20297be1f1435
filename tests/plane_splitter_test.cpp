// The 16-colour plane splitter, through whole runs.
#include <gtest/gtest.h>

#include "support/conversion.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::PcxFields;

// Builds 16-colour PCX pictures in memory, converts each in its own temporary directory, and
// compares the four plane files with sizes and rows worked out here. The layout expected is a
// 7-byte header, then rows of 80 bytes, with the picture centred on 480 rows. Data follows the
// header as given, so a case can stop early, run past the picture or have rows longer than the
// screen's.
std::string picture_16(int width, int height, int bytes_per_line, const std::string& data)
{
    PcxFields f = PcxFields::colours_16(width, height);
    f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
    return test::pcx_header(f) + data;
}

std::array<std::string, 4> planes(const test::TempDir& dir)
{
    return {test::read_file(dir / "OUT.SV1"), test::read_file(dir / "OUT.SV2"),
            test::read_file(dir / "OUT.SV3"), test::read_file(dir / "OUT.SV4")};
}

TEST(PlaneSplitter, FileSizes)
{
    const struct {
        const char* what;
        int width, height, bytes_per_line;
        std::string data;
        // A file holds 7 bytes, 80 for each row of top margin or picture, and a row begun but not
        // ended. For 620 x 200 the top margin is (480 - 200) / 2 = 140 rows and the left 1 byte,
        // written before any data: 7 + 11200 + 1 = 11208. Of 100 bytes, 78 fill SV1's row and 22
        // go to SV2: 11207 + 1 + 22 = 11230.
        std::array<long, 4> sizes;
    } cases[] = {
        {"full screen", 640, 480, 80, test::numbered_rows(1920, 80), {38407, 38407, 38407, 38407}},
        {"60 bytes, 350 rows", 480, 350, 60, test::numbered_rows(1400, 60), {33217, 33207, 33207, 33207}},
        {"620 x 200, 78 bytes", 620, 200, 78, test::numbered_rows(800, 78), {27208, 27207, 27207, 27207}},
        {"no data", 620, 200, 78, "", {11208, 11207, 11207, 11207}},
        {"100 bytes of 78-byte rows", 620, 200, 78, test::literal_bytes(100), {11287, 11230, 11207, 11207}},
        {"10 bytes past the picture", 640, 480, 80, test::numbered_rows(1920, 80) + test::literal_bytes(10),
         {38417, 38407, 38407, 38407}},
        {"rows of 81 bytes cut to 80", 640, 480, 81, test::numbered_rows(1920, 81), {38407, 38407, 38407, 38407}},
        {"rows of 300 bytes cut to 80", 640, 2, 300, test::numbered_rows(8, 300), {19287, 19287, 19287, 19287}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(dir, picture_16(c.width, c.height, c.bytes_per_line, c.data));
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(test::file_size(dir / "OUT.SV1"), c.sizes[0]);
        EXPECT_EQ(test::file_size(dir / "OUT.SV2"), c.sizes[1]);
        EXPECT_EQ(test::file_size(dir / "OUT.SV3"), c.sizes[2]);
        EXPECT_EQ(test::file_size(dir / "OUT.SV4"), c.sizes[3]);
    }
}

TEST(PlaneSplitter, RowsAreDealtToThePlanesInTurnAndKeptWhole)
{
    for (const int bytes_per_line : {80, 79, 78, 60, 1}) {
        SCOPED_TRACE(bytes_per_line);
        test::TempDir dir;
        const int height = 350;
        test::convert_picture(dir, picture_16(bytes_per_line * 8, height, bytes_per_line,
                                              test::numbered_rows(4 * height, bytes_per_line)));
        const auto files = planes(dir);
        const int top_rows = 65;
        // An odd gap gives its spare byte to the left: rows of 79 bytes get margins of 1 and 0,
        // rows of 1 byte get 40 and 39.
        const int left = (80 - bytes_per_line + 1) / 2;
        // The file header and the top margin, 7 + 65 * 80 = 5207 bytes, which must be the same in
        // all four planes.
        const std::string header = files[0].substr(0, 7 + top_rows * 80);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(files[k].substr(0, header.size()), header) << "plane " << k;
            for (int r = 0; r < height; r += 49) {
                const std::string row = files[k].substr(7 + (top_rows + r) * 80, 80);
                const std::string expected = std::string(left, '\0') +
                                             test::numbered_row(4 * r + k, bytes_per_line) +
                                             std::string(80 - left - bytes_per_line, '\0');
                EXPECT_EQ(row, expected) << "plane " << k << " row " << r;
            }
        }
        // After the last row the turn comes back to plane 0, which gets the left margin of a row
        // without data, so SV1 ends longer by that margin.
        EXPECT_EQ(files[0].substr(7 + (top_rows + height) * 80), std::string(left, '\0'));
    }
}

TEST(PlaneSplitter, LongRowsAreCutToTheScreenRow)
{
    test::TempDir dir;
    test::convert_picture(dir, picture_16(640, 480, 81, test::numbered_rows(1920, 81)));
    const auto files = planes(dir);
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 480; r += 97)
            EXPECT_EQ(files[k].substr(7 + r * 80, 80), test::numbered_row(4 * r + k, 80))
                << "plane " << k << " row " << r;
}

TEST(PlaneSplitter, RunCrossingARowGoesOnInTheNextPlane)
{
    // 70 literal bytes, then a run of 20 that starts 8 bytes before the end
    // of the 78-byte row: 8 stay, 12 follow the next plane's left margin.
    test::TempDir dir;
    // 0xD4 is 0xC0 + 20, a PCX run of 20, and 0x33 is the byte it repeats.
    const std::string data = test::literal_bytes(70) + "\xD4\x33";
    test::convert_picture(dir, picture_16(620, 200, 78, data));
    const auto files = planes(dir);
    const size_t first_row = 7 + 140 * 80;
    EXPECT_EQ(files[0].substr(first_row, 80),
              std::string(1, '\0') + test::literal_bytes(70) + std::string(8, '\x33') + std::string(1, '\0'));
    // Taken to the end of the file: the row is not full, so no right margin follows its 13 bytes.
    EXPECT_EQ(files[1].substr(first_row), std::string(1, '\0') + std::string(12, '\x33'));
}

TEST(PlaneSplitter, ExistingLongerFilesAreReplaced)
{
    test::TempDir dir;
    for (const char* ext : {".SV1", ".SV2", ".SV3", ".SV4", ".plt"})
        test::write_file(dir / (std::string("OUT") + ext), std::string(100000, 'x'));
    test::convert_picture(dir, picture_16(8, 1, 1, ""));
    // One byte on 80 leaves a left margin of 40, and one row on 480 a top margin of 239. None of
    // the old 100000 bytes may remain behind them.
    EXPECT_EQ(test::file_size(dir / "OUT.SV1"), 7 + 239 * 80 + 40);
    EXPECT_EQ(test::file_size(dir / "OUT.SV4"), 7 + 239 * 80);
    EXPECT_EQ(test::file_size(dir / "OUT.plt"), 49);
}

}  // namespace
}  // namespace graflip
