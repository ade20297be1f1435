// Damaged, refused and unusual pictures, each a whole run in-process: the
// bytes in, and the exit status, what the console shows, the line on
// standard error, and every file the run leaves. Each case patches one
// thing into a sound file, so that it reads as the field it breaks; a
// header that passes gets the picture data it asks for (whole()), as data
// cut short are an error of their own.
//
// HeaderFaults is the one table of the header's tests and their order;
// the end-to-end tests (e2e/) run a few of these through the real binary.
#include <gtest/gtest.h>

#include <map>

#include "dialogue/report.h"
#include "support/bytes.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::PcxFields;
using test::with_byte;
using test::with_word;
using Files = std::map<std::string, long>;  // name -> size, besides IN.PCX

const std::string c16 = test::pcx_header(PcxFields::colours_16(640, 480));
const std::string c256 = test::pcx_header(PcxFields::colours_256(320, 200));
const std::string table = test::colour_table({});

// What the console shows for each status, exactly.
const std::map<int, std::string> said = {
    {3, "Error in reading PCX file, possible file corruption\n\n"},
    {4, "This is not a PCX file\n\n"},
    {5, "Wrong type of PCX file - I can only convert 16 color images\nnot to exceed 640 X 480\n\n"},
    {6, "PCX File too wide!!\n\n"},
    {7, "PCX File too tall!!\n\n"},
    {11, "PCX header is damaged - bad picture window or line length\n\n"},
};

// The window xmin, ymin, xmax, ymax patched into a header.
std::string window(const std::string& h, int xmin, int ymin, int xmax, int ymax)
{
    std::string out = with_word(h, 4, static_cast<uint16_t>(xmin));
    out = with_word(out, 6, static_cast<uint16_t>(ymin));
    out = with_word(out, 8, static_cast<uint16_t>(xmax));
    return with_word(out, 10, static_cast<uint16_t>(ymax));
}

std::string kind(const std::string& h, uint8_t bits, uint8_t planes)
{
    return with_byte(with_byte(h, 3, bits), 65, planes);
}

std::string runs(int copies_each, int count, char value = '\x55')
{
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string{static_cast<char>(0xC0 | copies_each), value};
    return s;
}

std::string refused(const char* name)
{
    return test::read_file(std::string(GRAFLIP_FIXTURES "/refused/") + name);
}

Files planes(long sv1, long sv2, long sv3, long sv4)
{
    return {{"OUT.plt", 49}, {"OUT.SV1", sv1}, {"OUT.SV2", sv2}, {"OUT.SV3", sv3}, {"OUT.SV4", sv4}};
}

Files bsv(long size)
{
    return {{"OUT.plt", 769}, {"OUT.BSV", size}};
}

const Files none;
const Files full_planes = planes(38407, 38407, 38407, 38407);

// The header with the picture data it asks for behind it, zeros in runs of
// 63, and for 256 colours the colour table.
std::string whole(const std::string& h)
{
    const int rows = test::word_at(h, 10) - test::word_at(h, 6) + 1;
    size_t left = static_cast<size_t>(test::word_at(h, 66)) * static_cast<uint8_t>(h[65]) * static_cast<size_t>(rows);
    std::string data;
    for (; left > 0; left -= std::min<size_t>(left, 63))
        data += std::string{static_cast<char>(0xC0 | std::min<size_t>(left, 63)), '\0'};
    return h + data + (h[3] == 8 ? table : "");
}

// What is shown before a message at the end of decoding, with no marks.
const std::string decoding_16 = "Building palette file\n\nBuilding BSAVE files\n\nReading PCX file\n";
const std::string decoding_256 = "Building palette file\n\nBuilding BSAVE file\n\nReading PCX file\n";

std::string marks(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += progress_mark;
    return s;
}

struct Case {
    std::string what;
    std::string file;
    int status;
    Files files;
    std::string shown_before = {};  // in front of the message of a failed run
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(dir, c.file);
        EXPECT_EQ(ran.status, c.status);
        if (c.status == 0) {
            const std::string question = "to illustrate how to use " + (dir / "OUT") + ".BSV & " + (dir / "OUT") + ".PLT?\n\n";
            EXPECT_EQ(ran.text.rfind("Building palette file\n", 0), 0u) << ran.text;
            EXPECT_EQ(ran.text.substr(ran.text.size() - std::min(ran.text.size(), question.size())), question);
            EXPECT_EQ(ran.errors, "");
        } else {
            EXPECT_EQ(ran.text, c.shown_before + said.at(c.status));
            // One line, naming the picture.
            EXPECT_EQ(ran.errors.rfind("graflip: " + (dir / "IN.PCX") + ": ", 0), 0u) << ran.errors;
            EXPECT_EQ(ran.errors.find('\n'), ran.errors.size() - 1) << ran.errors;
        }
        Files left = test::file_sizes(dir.path());
        left.erase("IN.PCX");
        EXPECT_EQ(left, c.files);
    }
}

TEST(DamagedInput, HeaderFaults)
{
    check({
        // Too short for a header, or for a 256-colour picture's colour table.
        {"empty file", "", 3, none},
        {"100 bytes", std::string(100, '\x0A'), 3, none},
        {"127 bytes", c16.substr(0, 127), 3, none},
        {"16-colour header alone: no picture data", c16, 3, none, decoding_16},
        {"16-colour header and its data", whole(c16), 0, full_planes},
        {"256-colour header alone", c256, 3, none},
        {"256 colours, one byte short of a colour table", c256 + std::string(767, '\0'), 3, none},
        {"256 colours, 128 + 768 bytes: long enough, but no picture data", c256 + std::string(768, '\0'), 3, none,
         decoding_256},
        {"256-colour header, its data and table", whole(c256), 0, bsv(64007)},

        // The manufacturer comes before everything.
        {"manufacturer 11, and 24 bits", with_byte(with_byte(c16, 0, 11), 3, 24), 4, none},
        {"manufacturer 0", with_byte(c16, 0, 0), 4, none},

        // The kind: 1 bit in 4 planes or 8 bits in 1.
        {"planes 0", with_byte(c16, 65, 0), 5, none},
        {"planes 3", with_byte(c16, 65, 3), 5, none},
        {"planes 255", with_byte(c16, 65, 255), 5, none},
        {"1 bit in 1 plane", kind(c16, 1, 1), 5, none},
        {"bits per pixel 0", with_byte(c16, 3, 0), 5, none},
        {"bits per pixel 2", with_byte(c16, 3, 2), 5, none},
        {"bits per pixel 4 in one plane", kind(c16, 4, 1), 5, none},
        {"bits per pixel 24", with_byte(c16, 3, 24), 5, none},
        {"24 bits in one plane", kind(c16, 24, 1), 5, none},
        {"256 colours in 3 planes", with_byte(c256, 65, 3) + table, 5, none},
        {"the kind is tested before a damaged window", window(kind(c16, 4, 1), 10, 10, 0, 0), 5, none},
        {"encoding 0: read as runs all the same", whole(with_byte(c16, 2, 0)), 0, full_planes},
        {"encoding 2", whole(with_byte(c16, 2, 2)), 0, full_planes},

        // The size: the largest screen's limits first, then the picture's own.
        {"16 colours, 641 wide", window(c16, 0, 0, 640, 479), 6, none},
        {"16 colours, 481 tall", window(c16, 0, 0, 639, 480), 7, none},
        {"16 colours, too wide and too tall", window(c16, 0, 0, 700, 700), 6, none},
        {"16 colours, window 100..739 x 50..529", whole(window(c16, 100, 50, 739, 529)), 0, full_planes},
        {"256 colours, 321 wide", window(c256, 0, 0, 320, 199) + table, 6, none},
        {"256 colours, 201 tall", window(c256, 0, 0, 319, 200) + table, 7, none},
        {"256 colours, 400 x 500: the 480-row test comes first", window(c256, 0, 0, 399, 499), 7, none},
        {"256 colours, 641 x 100", window(c256, 0, 0, 640, 99), 6, none},
        {"256 colours, 400 x 300", window(c256, 0, 0, 399, 299), 6, none},
        {"the size is tested before a damaged window", window(c16, 0, 10, 700, 0), 6, none},

        // The window, worked out in 16 bits, each field at its edges.
        {"xmin 0x7FFF", with_word(c16, 4, 0x7FFF), 11, none},
        {"xmin 0x8000", with_word(c16, 4, 0x8000), 11, none},
        {"xmin 0xFFFF", with_word(c16, 4, 0xFFFF), 6, none},
        {"ymin 0x7FFF", with_word(c16, 6, 0x7FFF), 11, none},
        {"ymin 0x8000", with_word(c16, 6, 0x8000), 11, none},
        {"ymin 0xFFFF", with_word(c16, 6, 0xFFFF), 7, none},
        {"xmax 0", whole(with_word(c16, 8, 0)), 0, full_planes},
        {"xmax 0x7FFF", with_word(c16, 8, 0x7FFF), 6, none},
        {"xmax 0x8000", with_word(c16, 8, 0x8000), 11, none},
        {"xmax 0xFFFF", with_word(c16, 8, 0xFFFF), 11, none},
        {"ymax 0: one row", whole(with_word(c16, 10, 0)), 0, planes(19207, 19207, 19207, 19207)},
        {"ymax 0x7FFF", with_word(c16, 10, 0x7FFF), 7, none},
        {"ymax 0x8000", with_word(c16, 10, 0x8000), 11, none},
        {"ymax 0xFFFF", with_word(c16, 10, 0xFFFF), 11, none},
        {"window upside down across", window(c16, 10, 0, 9, 479), 11, none},
        {"window upside down downwards", window(c16, 0, 10, 639, 9), 11, none},
        {"xmin 0x8000, xmax 0x7FFF: wraps to -1", window(c16, 0x8000, 0, 0x7FFF, 479), 11, none},
        {"xmin 0x8000, xmax 0: 32768 wide wraps negative", window(c16, 0x8000, 0, 0, 479), 11, none},
        {"ymin 0xFFFF, ymax 0x7FFF: wraps to -32768", window(c16, 0, 0xFFFF, 639, 0x7FFF), 11, none},
        {"ymin 0xFFFF, ymax 0xFFFF: one row", whole(window(c16, 0, 0xFFFF, 639, 0xFFFF)), 0,
         planes(19207, 19207, 19207, 19207)},

        // The line length.
        {"bytes per line 0", with_word(c16, 66, 0), 11, none},
        {"bytes per line -1", with_word(c16, 66, 0xFFFF), 11, none},
        {"bytes per line -32768", with_word(c16, 66, 0x8000), 11, none},
        {"bytes per line 1", whole(with_word(c16, 66, 1)), 0, planes(38407 + 40, 38407, 38407, 38407)},
        {"bytes per line 0x7FFF", whole(with_word(c16, 66, 0x7FFF)), 0, full_planes},
        {"256 colours, bytes per line 0x7FFF, one row: cut to the screen row",
         whole(window(with_word(c256, 66, 0x7FFF), 0, 0, 319, 0)), 0, bsv(32007)},

        // Real encoders' pictures of other kinds and sizes.
        {"Pillow, 2 colours", refused("2colours-1bit-1plane-pil.pcx"), 5, none},
        {"netpbm, 5 colours in 3 planes", refused("5colours-1bit-3planes-netpbm.pcx"), 5, none},
        {"netpbm, 16 colours packed", refused("packed-4bit-1plane-netpbm.pcx"), 5, none},
        {"ImageMagick, 8 bits in 4 planes", refused("rgba-8bit-4planes-im.pcx"), 5, none},
        {"netpbm, true colour", refused("truecolour-8bit-3planes-netpbm.pcx"), 5, none},
        {"netpbm, 320 x 201", refused("too-tall-320x201-256colours.pcx"), 7, none},
        {"netpbm, 640 x 481", refused("too-tall-640x481-16colours.pcx"), 7, none},
        {"netpbm, 321 x 2", refused("too-wide-321x2-256colours.pcx"), 6, none},
        {"netpbm, 641 x 2", refused("too-wide-641x2-16colours.pcx"), 6, none},
    });
}

TEST(DamagedInput, Data)
{
    const std::string one_row = test::pcx_header(PcxFields::colours_16(640, 1));
    const std::string two_rows = test::pcx_header(PcxFields::colours_16(640, 2));
    const std::string row_256 = test::pcx_header(PcxFields::colours_256(320, 1));
    const std::string picture_256 = test::literal_bytes(64000);
    check({
        {"runs crossing rows and planes", two_rows + runs(63, 10) + runs(10, 1), 0,
         planes(19287, 19287, 19287, 19287)},
        {"runs crossing the end of the picture: what follows it dropped", one_row + runs(33, 10), 0,
         planes(19127 + 80, 19127 + 80, 19127 + 80, 19127 + 80)},
        {"a run header as the last byte, after the picture: dropped", one_row + test::literal_bytes(320) + "\xC5",
         0, planes(19207, 19207, 19207, 19207)},
        {"a run header as the last byte, in the picture", c16 + test::literal_bytes(79) + "\xC5", 3, none,
         decoding_16},
        {"data stopping mid-row", c16 + test::literal_bytes(40), 3, none, decoding_16},
        {"data a plane row short", two_rows + test::literal_bytes(7 * 80), 3, none, decoding_16},
        {"256 colours, runs past the last row", row_256 + runs(63, 6) + table, 0, bsv(32007)},
        {"256 colours, no colour table: its place taken from the data", c256 + picture_256, 3, none,
         decoding_256 + marks(63231 / 3073) + "\n"},
        {"256 colours, table not behind a 12", c256 + picture_256 + "\x07" + table.substr(1), 0, bsv(64007)},
    });
}

TEST(DamagedInput, NarrowPicturesWithTheByteCountsEncodersWrite)
{
    // One row high; netpbm writes the least bytes a row needs, Pillow and
    // others round up to even.
    std::vector<Case> cases;
    for (const auto& [width, bytes_per_line] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {7, 1}, {8, 1}, {8, 2}, {9, 2}, {13, 2}, {17, 3}, {17, 4}}) {
        PcxFields f = PcxFields::colours_16(width, 1);
        f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
        const long left = (80 - bytes_per_line + 1) / 2;
        cases.push_back({"16 colours, " + std::to_string(width) + " wide in " + std::to_string(bytes_per_line),
                         test::pcx_header(f) + test::numbered_rows(4, bytes_per_line), 0,
                         planes(19207 + left, 19207, 19207, 19207)});
    }
    for (const auto& [width, bytes_per_line] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {7, 7}, {7, 8}, {8, 8}, {9, 9}, {13, 13}, {13, 14}, {17, 17}, {17, 18}}) {
        PcxFields f = PcxFields::colours_256(width, 1);
        f.bytes_per_line = static_cast<int16_t>(bytes_per_line);
        const long left = (320 - bytes_per_line + 1) / 2;
        cases.push_back({"256 colours, " + std::to_string(width) + " wide in " + std::to_string(bytes_per_line),
                         test::pcx_header(f) + test::numbered_rows(1, bytes_per_line) + table, 0,
                         bsv(32007 + left)});
    }
    check(cases);
}

}  // namespace
}  // namespace graflip
