// graflip --put, whole runs in-process: the picture cut into bands of whole
// rows, each a PUT array in a BSAVE file whose header says where it goes;
// the bands' bytes against the display memory of the same run without
// --put; --put anywhere on the line, only its files written, and the
// report. (Their bytes against PC-BASIC's and QB64's own GET:
// put_get_test.py; all or nothing: all_or_nothing_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "format/screen_mode.h"
#include "graflip/run.h"
#include "support/bytes.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::PcxFields;
using test::word_at;

PcxFields layout(int bits, int planes, int width, int height, int bytes_per_line = 0)
{
    PcxFields f;
    f.bits_per_pixel = static_cast<uint8_t>(bits);
    f.nplanes = static_cast<uint8_t>(planes);
    f.xmax = static_cast<int16_t>(width - 1);
    f.ymax = static_cast<int16_t>(height - 1);
    f.bytes_per_line = static_cast<int16_t>(bytes_per_line ? bytes_per_line : (width * bits + 7) / 8);
    return f;
}

// A picture of these fields whose rows are bytes of every value, runs
// among them, padding bits set where the width leaves some; 256 colours
// with a colour table.
std::string picture(const PcxFields& f, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::string raw;
    const size_t bytes = static_cast<size_t>(f.bytes_per_line) * f.nplanes * static_cast<size_t>(f.ymax + 1);
    while (raw.size() < bytes) raw.append(random() % 4 == 0 ? 1 + random() % 9 : 1, static_cast<char>(random()));
    raw.resize(bytes);
    std::string pcx = test::pcx_header(f) + test::rle_encode(raw);
    if (f.bits_per_pixel == 8) pcx += test::colour_table({});
    return pcx;
}

struct Band {
    uint16_t offset;
    int rows;
};

// Runs graflip with these options on IN.PCX in dir, to OUT.
test::Ran run_in(const test::TempDir& dir, std::vector<std::string> options)
{
    options.push_back(dir / "IN");
    options.push_back(dir / "OUT");
    return test::run_with(options);
}

TEST(PutArrays, BandsOfWholeRowsAsFewAsFitEachWhereTheScreenHasIt)
{
    // Each band file: its BSAVE header at the screen's segment, the offset
    // of its top-left pixel's byte, the array's length; the array's width
    // word and rows. Every band but the last holds the most rows that fit
    // in 65534 bytes.
    const struct {
        const char* what;
        int screen;
        PcxFields fields;
        int width_word;
        int row_bytes;  // of the array, every plane
        std::vector<Band> bands;
    } cases[] = {
        {"SCREEN 12, whole", 12, layout(1, 4, 640, 480), 640, 320, {{0, 204}, {204 * 80, 204}, {408 * 80, 72}}},
        {"SCREEN 13, whole", 13, layout(8, 1, 320, 200), 8 * 320, 320, {{0, 200}}},
        {"SCREEN 9, whole", 9, layout(1, 4, 640, 350), 640, 320, {{0, 204}, {204 * 80, 146}}},
        {"SCREEN 8, one band", 8, layout(1, 4, 640, 200), 640, 320, {{0, 200}}},
        // 37 rows from row 81, 2 bytes a row from byte 19 of 40.
        {"SCREEN 7, 13 x 37", 7, layout(1, 4, 13, 37), 13, 8, {{81 * 40 + 19, 37}}},
        // From row 97, odd: the CGA's second bank; 60 bytes from byte 10.
        {"SCREEN 1, 240 x 5", 1, layout(2, 1, 240, 5), 480, 60, {{0x2000 + 48 * 80 + 10, 5}}},
        {"SCREEN 2, 17 x 4", 2, layout(1, 1, 17, 4), 17, 3, {{98 / 2 * 80 + 39, 4}}},
        {"SCREEN 11, 640 x 480", 11, layout(1, 1, 640, 480), 640, 80, {{0, 480}}},
        // A row of 100 bytes but 8 pixels in the window: 8 pixels at byte 0.
        {"SCREEN 13, the window narrower than the rows", 13, layout(8, 1, 8, 3, 400), 64, 8, {{98 * 320, 3}}},
        // Rows of 2 bytes a plane but a window of 640: the 16 pixels the rows hold.
        {"SCREEN 12, the window wider than the rows", 12, layout(1, 4, 640, 1, 2), 16, 8, {{239 * 80 + 39, 1}}},
    };
    const uint16_t vga = 0xA000, cga = 0xB800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "IN.PCX", picture(c.fields));
        const test::Ran ran = run_in(dir, {"--put", "--screen=" + std::to_string(c.screen)});
        ASSERT_EQ(ran.status, 0) << ran.errors;
        std::vector<std::string> files = {"IN.PCX", "OUT.plt"};
        for (size_t k = 0; k < c.bands.size(); ++k) files.push_back("OUT.PU" + std::to_string(k + 1));
        std::sort(files.begin(), files.end());
        EXPECT_EQ(test::files_in(dir.path()), files);
        for (size_t k = 0; k < c.bands.size(); ++k) {
            SCOPED_TRACE(k + 1);
            const std::string file = test::read_file(dir / ("OUT.PU" + std::to_string(k + 1)));
            const size_t bytes = 4 + static_cast<size_t>(c.row_bytes * c.bands[k].rows);
            const size_t length = bytes + bytes % 2;
            ASSERT_EQ(file.size(), 7 + length);
            EXPECT_LE(length, 65534u);
            EXPECT_EQ(file[0], '\xFD');
            EXPECT_EQ(static_cast<uint16_t>(word_at(file, 1)), c.screen <= 2 ? cga : vga);
            EXPECT_EQ(static_cast<uint16_t>(word_at(file, 3)), c.bands[k].offset);
            EXPECT_EQ(static_cast<uint16_t>(word_at(file, 5)), length);
            EXPECT_EQ(word_at(file, 7), c.width_word);
            EXPECT_EQ(word_at(file, 9), c.bands[k].rows);
            if (bytes % 2 != 0) {
                EXPECT_EQ(file.back(), '\0');
            }
        }
    }
}

// The display memory that the run without --put leaves: one string for
// each image file, as BLOAD puts it there.
std::vector<std::string> screen_memory(const test::TempDir& dir, const ScreenMode& mode)
{
    std::vector<std::string> memory;
    for (const std::string_view extension : mode.image_extensions) {
        std::string loaded = test::read_file(dir / ("OUT" + std::string(extension))).substr(7);
        loaded.resize(mode.memory_bytes());
        memory.push_back(loaded);
    }
    return memory;
}

TEST(PutArrays, EachRowIsThePicturesPartOfTheScreensMemoryItsPaddingClear)
{
    // Rows of every byte value, and pixels in the PCX's padding bits: of
    // each screen row the band holds the bytes from its x on, plane after
    // plane, its last byte's bits past the width clear.
    const struct {
        const char* what;
        int screen;
        PcxFields fields;
    } cases[] = {
        {"SCREEN 12, 13 pixels", 12, layout(1, 4, 13, 37)},
        {"SCREEN 9, two bands", 9, layout(1, 4, 603, 350)},
        {"SCREEN 7, rows of spare bytes", 7, layout(1, 4, 17, 9, 6)},
        {"SCREEN 8, rows longer than the screen's", 8, layout(1, 4, 640, 20, 90)},
        {"SCREEN 1, 7 pixels, odd rows first", 1, layout(2, 1, 7, 5)},
        {"SCREEN 1, whole", 1, layout(2, 1, 320, 200)},
        {"SCREEN 2, 9 pixels", 2, layout(1, 1, 9, 3)},
        {"SCREEN 11, 1 pixel", 11, layout(1, 1, 1, 479)},
        {"SCREEN 13, 7 pixels", 13, layout(8, 1, 7, 3)},
        {"SCREEN 13, rows longer than the screen's", 13, layout(8, 1, 320, 7, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenMode& mode = *mode_for_screen(c.screen);
        test::TempDir with, without;
        test::write_file(with / "IN.PCX", picture(c.fields, 7));
        test::write_file(without / "IN.PCX", picture(c.fields, 7));
        const std::string screen = "--screen=" + std::to_string(c.screen);
        ASSERT_EQ(run_in(with, {screen, "--put"}).status, 0);
        ASSERT_EQ(run_in(without, {screen}).status, 0);
        const std::vector<std::string> memory = screen_memory(without, mode);

        const int per_byte = 8 / mode.bits_per_pixel;
        for (int k = 1, first_row = 0; test::file_exists(with / ("OUT.PU" + std::to_string(k))); ++k) {
            SCOPED_TRACE(k);
            const std::string band = test::read_file(with / ("OUT.PU" + std::to_string(k)));
            const size_t offset = static_cast<uint16_t>(word_at(band, 3));
            const int width = word_at(band, 7) / mode.bits_per_pixel;
            const int rows = word_at(band, 9);
            EXPECT_EQ(width, std::min<int>(c.fields.xmax + 1, std::min(c.fields.bytes_per_line, mode.row_bytes) * per_byte));
            const size_t plane_bytes = (static_cast<size_t>(width) * mode.bits_per_pixel + 7) / 8;
            const auto last_bits = static_cast<char>(width % per_byte ? 0xFF << (8 - width % per_byte * mode.bits_per_pixel) : 0xFF);
            std::string want = band.substr(0, 11);
            // The first row's place is the band's offset; each next row is
            // the screen's next row.
            const int top = [&] {
                for (int y = 0; y < mode.rows; ++y)
                    if (mode.row_offset(y) <= offset && offset < mode.row_offset(y) + static_cast<size_t>(mode.row_bytes))
                        return y;
                return -1;
            }();
            const size_t x_byte = offset - mode.row_offset(top);
            for (int r = 0; r < rows; ++r)
                for (const std::string& plane : memory) {
                    std::string row = plane.substr(mode.row_offset(top + r) + x_byte, plane_bytes);
                    row.back() = static_cast<char>(row.back() & last_bits);
                    want += row;
                }
            if (want.size() % 2 == 0) want += '\0';  // 7 + an odd size
            EXPECT_TRUE(band == want) << "band " << k << " differs from the screen's memory";
            first_row += rows;
            EXPECT_LE(first_row, c.fields.ymax + 1);
        }
    }
}

TEST(PutArrays, PutAnywhereOnTheLineWritesTheSameFilesAndNoOthers)
{
    const std::string pcx = picture(layout(1, 4, 640, 300));
    std::optional<test::FolderState> first;
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"--put", "IN", "OUT"}, {"IN", "--put", "OUT"}, {"IN", "OUT", "--put"}, {"--screen=9", "IN", "OUT", "--put"},
             {"IN", "--put", "--screen", "9", "OUT"}}) {
        SCOPED_TRACE(line[0] + " " + line[1] + " " + line[2]);
        test::TempDir dir;
        test::write_file(dir / "IN.PCX", pcx);
        const test::InFolder here(dir.path());
        std::vector<std::string> args = {"graflip"};
        args.insert(args.end(), line.begin(), line.end());
        const std::vector<std::string_view> views(args.begin(), args.end());
        test::TestConsole con;
        const RunResult result = run(views, con);
        ASSERT_EQ(result.status, 0) << con.errors;
        ASSERT_EQ(result.files.size(), 3u);
        EXPECT_EQ(result.files[0].path, "OUT.plt");
        EXPECT_EQ(result.files[0].role, FileRole::palette);
        for (size_t k = 1; k < 3; ++k) {
            EXPECT_EQ(result.files[k].path, "OUT.PU" + std::to_string(k));
            EXPECT_EQ(result.files[k].role, FileRole::image);
        }
        const bool screen_9 = line[0] == "--screen=9" || line.size() == 5;
        const test::FolderState state = test::folder_state(dir.path());
        EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"IN.PCX", "OUT.PU1", "OUT.PU2", "OUT.plt"}));
        if (screen_9) {
            // 350 rows: from row 25.
            EXPECT_EQ(word_at(state.at("OUT.PU1"), 3), 25 * 80);
        } else if (first) {
            EXPECT_EQ(test::changes(*first, state), "");
        } else {
            first = state;
            EXPECT_EQ(word_at(state.at("OUT.PU1"), 3), 90 * 80);
        }
    }
}

TEST(PutArrays, TheReportNamesTheArraysAndTheirSizes)
{
    const struct {
        PcxFields fields;
        std::string report;
    } cases[] = {
        {layout(1, 4, 640, 480),
         "\nCreated 640 X 480 image with 16 colors.\n Files titled OUT.PU1, OUT.PU2 & OUT.PU3 (PUT arrays)\n"
         "Palette info in OUT.PLT.\n\nLoad in SCREEN 12 mode. Each file is BLOADed into an array and PUT.\n\n"
         "65291, 65291 & 23051 Bytes written to the array files.\n"},
        {layout(8, 1, 320, 200),
         "\nCreated 320 X 200 image with 256 colors.\n File titled OUT.PU1 (a PUT array)\n"
         "Palette info in OUT.PLT.\n\nLoad in SCREEN 13 mode. The file is BLOADed into an array and PUT.\n\n"
         "64011 Bytes written to the array file.\n"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::write_file(dir / "IN.PCX", picture(c.fields));
        const test::InFolder here(dir.path());
        const test::Ran ran = test::run_with({"--put", "IN", "OUT"});
        ASSERT_EQ(ran.status, 0) << ran.errors;
        // Between the marks and the question, as the report of old stands.
        const size_t at = ran.text.find("\nCreated");
        const size_t question = ran.text.find("\nWould you like");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(ran.text.substr(at, question - at), c.report);
        EXPECT_EQ(ran.text.substr(0, 21), "Building palette file");
    }
}

}  // namespace
}  // namespace graflip
