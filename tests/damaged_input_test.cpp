// Damaged and unusual pictures: each case patches one thing into a sound
// file and names the status, the message and every file the run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "run/err.h"
#include "support/conversion.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::PcxFields;
using Files = std::map<std::string, long>;  // name -> size, besides IN.PCX

// Sound headers without any data. The cases append to them or patch a copy, so whatever a case
// leaves alone is valid.
const std::string c16 = test::pcx_header(PcxFields::colours_16(640, 480));
const std::string c256 = test::pcx_header(PcxFields::colours_256(320, 200));
// A 12 followed by 768 zero bytes; substr(1) takes the 12 away.
const std::string table = test::colour_table({});

// Writes the value low byte first, as the header stores its words: 0x7FFF becomes FF 7F. The
// header is taken by value, so the shared one stays sound, and two bytes replace two, so no later
// field moves.
std::string patched_word(std::string header, size_t at, uint16_t value)
{
    header.replace(at, 2, {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)});
    return header;
}

std::string patched_byte(std::string header, size_t at, uint8_t value)
{
    header.replace(at, 1, 1, static_cast<char>(value));
    return header;
}

// Builds count run packets, each a header byte and a value. copies_each must be within 0 to 63, as
// a larger number would spill into the two top bits that mark a run. runs(63, 10) is 20 bytes that
// decode to 630.
std::string runs(int copies_each, int count, char value = '\x55')
{
    std::string s;
    // The braces make a string of these two characters; parentheses would take the first as a
    // repeat count.
    for (int i = 0; i < count; ++i) s += std::string{static_cast<char>(0xC0 | copies_each), value};
    return s;
}

// The files of a 16-colour conversion that succeeded. The size of the .plt does not depend on the
// picture data.
Files planes(long sv1, long sv2, long sv3, long sv4)
{
    return {{"OUT.plt", 49}, {"OUT.SV1", sv1}, {"OUT.SV2", sv2}, {"OUT.SV3", sv3}, {"OUT.SV4", sv4}};
}

Files bsv(long size)
{
    return {{"OUT.plt", 769}, {"OUT.BSV", size}};
}

// Lists everything in the directory but the input, so a leftover file that no case names makes the
// comparison fail as well.
Files files_left(const test::TempDir& dir)
{
    Files found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "IN.PCX")
            found[e.path().filename().string()] = static_cast<long>(std::filesystem::file_size(e.path()));
    return found;
}

// A status other than 0 is also the value of the Error whose message the run must print.
struct Case {
    std::string what;
    std::string file;
    int status;
    Files files;
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that files of one run cannot pass for those of the
        // next.
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(dir, c.file);
        EXPECT_EQ(ran.status, c.status);
        // Only the text of a failed run is checked, and it must be the message alone. The files
        // are compared either way, so a refused picture has to leave none.
        if (c.status != 0) {
            EXPECT_EQ(ran.text, message(static_cast<Error>(c.status)));
        }
        EXPECT_EQ(files_left(dir), c.files);
    }
}

// Without data a full-screen plane file is just its 7-byte header. With 768 bytes behind a
// 256-colour header the run succeeds, and the same bytes serve twice: as the colour table and,
// being zeros, as 768 literals of picture data, hence 7 + 768.
TEST(DamagedInput, ShortFiles)
{
    check({
        {"empty file", "", 3, {}},
        {"127 bytes", c16.substr(0, 127), 3, {}},
        {"16-colour header alone", c16, 0, planes(7, 7, 7, 7)},
        {"256-colour header alone", c256, 3, {}},
        {"256 colours, one byte short of a colour table", c256 + std::string(767, '\0'), 3, {}},
        {"256 colours, 128 + 768 bytes", c256 + std::string(768, '\0'), 0, bsv(7 + 768)},
    });
}

// The words act as signed 16-bit numbers: 0xFFFF in xmin is -1, so the width is 639 + 1 + 1 = 641,
// one too many, and the status is 6; in ymin it makes 481 rows and 7. A window turned inside out,
// or a bytes_per_line of 0 or below, gives 11. A large bytes_per_line is accepted, since rows are
// cut to 80. With ymax 0 one row is left under 239 blank ones: 7 + 239 * 80 = 19127.
TEST(DamagedInput, WindowAndLineFieldsAtTheirEdges)
{
    // The sound picture is 640 x 480 with 80 bytes a plane row.
    const struct {
        const char* field;
        size_t at;
        uint16_t value;
        int status;
        Files files;
    } cases[] = {
        {"xmin", 4, 0x0000, 0, planes(7, 7, 7, 7)},    {"xmin", 4, 0x7FFF, 11, {}},
        {"xmin", 4, 0x8000, 11, {}},                   {"xmin", 4, 0xFFFF, 6, {}},
        {"ymin", 6, 0x0000, 0, planes(7, 7, 7, 7)},    {"ymin", 6, 0x7FFF, 11, {}},
        {"ymin", 6, 0x8000, 11, {}},                   {"ymin", 6, 0xFFFF, 7, {}},
        {"xmax", 8, 0x0000, 0, planes(7, 7, 7, 7)},    {"xmax", 8, 0x7FFF, 6, {}},
        {"xmax", 8, 0x8000, 11, {}},                   {"xmax", 8, 0xFFFF, 11, {}},
        {"ymax", 10, 0x0000, 0, planes(19127, 19127, 19127, 19127)},
        {"ymax", 10, 0x7FFF, 7, {}},
        {"ymax", 10, 0x8000, 11, {}},                  {"ymax", 10, 0xFFFF, 11, {}},
        {"bytes_per_line", 66, 0x0000, 11, {}},        {"bytes_per_line", 66, 0x7FFF, 0, planes(7, 7, 7, 7)},
        {"bytes_per_line", 66, 0x8000, 11, {}},        {"bytes_per_line", 66, 0xFFFF, 11, {}},
    };
    // Each patched header is run without picture data, so an accepted one leaves only file headers
    // and blank top rows.
    std::vector<Case> table_cases;
    for (const auto& c : cases)
        table_cases.push_back({std::string(c.field) + " = " + std::to_string(c.value),
                               patched_word(c16, c.at, c.value), c.status, c.files});
    check(table_cases);
}

// A wrong first byte gives status 4, an unsupported mix of planes and bits per pixel 5. The
// encoding byte is not a ground for refusal: C2 01 still decodes to two bytes, and the first plane
// grows from 7 to 9.
TEST(DamagedInput, KindFields)
{
    check({
        {"planes 0", patched_byte(c16, 65, 0), 5, {}},
        {"planes 3", patched_byte(c16, 65, 3), 5, {}},
        {"planes 255", patched_byte(c16, 65, 255), 5, {}},
        {"256 colours in 3 planes", patched_byte(c256, 65, 3) + table, 5, {}},
        {"bits per pixel 0", patched_byte(c16, 3, 0), 5, {}},
        {"bits per pixel 2", patched_byte(c16, 3, 2), 5, {}},
        {"bits per pixel 4 in one plane", patched_byte(patched_byte(c16, 3, 4), 65, 1), 5, {}},
        {"bits per pixel 24", patched_byte(c16, 3, 24), 5, {}},
        {"manufacturer 0", patched_byte(c16, 0, 0), 4, {}},
        {"encoding 0: read as runs all the same", patched_byte(c16, 2, 0) + "\xC2\x01", 0, planes(9, 7, 7, 7)},
        {"encoding 2", patched_byte(c16, 2, 2) + "\xC2\x01", 0, planes(9, 7, 7, 7)},
    });
}

// Ten runs of 63 are 630 bytes, seven rows of 80 and 70 bytes more. Dealt out in turn, the first
// three planes get two rows each, 7 + 160 = 167, and the fourth one row and the 70, 157. Without a
// colour table the last 768 picture bytes are taken for the colours, and the picture still comes
// out whole.
TEST(DamagedInput, Data)
{
    const std::string one_row = test::pcx_header(PcxFields::colours_16(640, 1));
    const std::string row_256 = test::pcx_header(PcxFields::colours_256(320, 1));
    const std::string picture_256 = test::literal_bytes(64000);
    check({
        {"runs crossing rows and planes", c16 + runs(63, 10), 0, planes(167, 167, 167, 157)},
        {"runs crossing the end of the picture", one_row + runs(33, 10), 0,
         planes(19127 + 80 + 10, 19127 + 80, 19127 + 80, 19127 + 80)},
        {"a run header as the last byte", c16 + test::literal_bytes(79) + "\xC5", 0, planes(86, 7, 7, 7)},
        {"data stopping mid-row", c16 + test::literal_bytes(40), 0, planes(47, 7, 7, 7)},
        {"256 colours, runs past the last row", row_256 + runs(63, 6) + table, 0, bsv(32007)},
        {"256 colours, no colour table", c256 + picture_256, 0, bsv(64007)},
        {"256 colours, table not behind a 12", c256 + picture_256 + "\x07" + table.substr(1), 0, bsv(64007)},
    });
}

// The margins follow from bytes_per_line and not from the width, so a picture 1 wide in 2 bytes is
// placed like one 9 wide in 2 bytes.
TEST(DamagedInput, NarrowPicturesWithTheByteCountsEncodersWrite)
{
    // One row high; netpbm writes the least bytes a row needs, Pillow and
    // others round up to even.
    std::vector<Case> cases;
    for (const auto& [width, bytes_per_line] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {7, 1}, {8, 1}, {8, 2}, {9, 2}, {13, 2}, {17, 3}, {17, 4}}) {
        PcxFields f = PcxFields::colours_16(width, 1);
        // Set after the fields are made, so that the header states the count under test.
        f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
        // The margin before the row that does not follow, found at the end of the first file only.
        // For 2 bytes it is (80 - 2 + 1) / 2 = 39, so .SV1 has 7 + 240 * 80 + 39 = 19246 bytes.
        const long left = (80 - bytes_per_line + 1) / 2;
        cases.push_back({"16 colours, " + std::to_string(width) + " wide in " + std::to_string(bytes_per_line),
                         test::pcx_header(f) + test::numbered_rows(4, bytes_per_line), 0,
                         planes(19207 + left, 19207, 19207, 19207)});
    }
    for (const auto& [width, bytes_per_line] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {7, 7}, {7, 8}, {8, 8}, {9, 9}, {13, 13}, {13, 14}, {17, 17}, {17, 18}}) {
        PcxFields f = PcxFields::colours_256(width, 1);
        f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
        // These rows are all far shorter than 320, so a right margin ends the last one and this
        // left margin still follows: 17 bytes give 152, and a file of 32159.
        const long left = (320 - bytes_per_line + 1) / 2;
        cases.push_back({"256 colours, " + std::to_string(width) + " wide in " + std::to_string(bytes_per_line),
                         test::pcx_header(f) + test::numbered_rows(1, bytes_per_line) + table, 0,
                         bsv(32007 + left)});
    }
    check(cases);
}

}  // namespace
}  // namespace graflip
