// The screens: which pictures each takes, and where a row lies in its
// display memory.
#include <gtest/gtest.h>

#include "format/bsave.h"
#include "format/pcx_header.h"
#include "format/screen_mode.h"

namespace graflip {
namespace {

// Walks the whole grid, zeros included, so a lookup that grows too generous fails here. 1 bit in 1
// plane and 2 bits in 1 plane must give null, although SCREEN 1, 2 and 11 take them when asked
// for. The comparison is of pointers: the lookup must return the shared screen object, not an
// equal copy.
TEST(ScreenMode, WithoutAScreenAskedForOnlyTwoLayoutsHaveOne)
{
    for (int bits = 0; bits <= 32; ++bits) {
        for (int planes = 0; planes <= 8; ++planes) {
            const ScreenMode* mode = mode_for_picture(static_cast<uint8_t>(bits), static_cast<uint8_t>(planes));
            const ScreenMode* expected = bits == 1 && planes == 4   ? &screen_12
                                         : bits == 8 && planes == 1 ? &screen_13
                                                                    : nullptr;
            EXPECT_EQ(mode, expected) << bits << " bits in " << planes << " planes";
        }
    }
}

TEST(ScreenMode, EachLayoutsScreensAndEachPalettesScreen)
{
    using Screens = std::vector<const ScreenMode*>;
    // Vectors compare element by element, so the order of the screens is held too, not just which
    // ones are listed.
    EXPECT_EQ(screens_for_picture(1, 4), (Screens{&screen_7, &screen_8, &screen_9, &screen_12}));
    EXPECT_EQ(screens_for_picture(1, 1), (Screens{&screen_2, &screen_11}));
    EXPECT_EQ(screens_for_picture(2, 1), (Screens{&screen_1}));
    EXPECT_EQ(screens_for_picture(8, 1), (Screens{&screen_13}));
    EXPECT_EQ(screens_for_picture(4, 1), Screens{});
    // Four screens take 16 colours and the lookup settles on SCREEN 12, yet two colours, which two
    // screens take, give null.
    EXPECT_EQ(mode_for_colours(16), &screen_12);
    EXPECT_EQ(mode_for_colours(256), &screen_13);
    EXPECT_EQ(mode_for_colours(4), &screen_1);
    EXPECT_EQ(mode_for_colours(2), nullptr);  // SCREEN 2 or 11
    EXPECT_EQ(mode_for_colours(8), nullptr);
    // The round trip also needs the screen numbers to be distinct: of two entries sharing one, the
    // lookup could return only one.
    for (const ScreenMode* mode : all_screens) EXPECT_EQ(mode_for_screen(mode->screen), mode);
    for (const int none : {0, 3, 4, 5, 6, 10, 14}) EXPECT_EQ(mode_for_screen(none), nullptr) << none;
}

TEST(ScreenMode, DisplayMemoryAndWhereItsRowsStart)
{
    const struct {
        const ScreenMode& mode;
        // For the four-plane screens this is one plane's memory: SCREEN 7 has 200 rows of 40
        // bytes, 8000 in all.
        size_t memory;
        std::vector<std::pair<int, size_t>> rows;  // row, offset
    } cases[] = {
        // The CGA's: even rows from 0, odd rows from 2000h, 80 bytes each.
        {screen_1, 0x4000, {{0, 0}, {1, 0x2000}, {2, 80}, {3, 0x2000 + 80}, {198, 99 * 80}, {199, 0x2000 + 99 * 80}}},
        {screen_2, 0x4000, {{1, 0x2000}, {199, 0x2000 + 7920}}},
        {screen_7, 8000, {{1, 40}, {199, 7960}}},
        {screen_8, 16000, {{199, 15920}}},
        {screen_9, 28000, {{349, 27920}}},
        {screen_11, 38400, {{479, 38320}}},
        {screen_12, 38400, {{479, 38320}}},
        {screen_13, 64000, {{199, 63680}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.screen);
        // On the CGA screens the memory is larger than the rows: row 199 ends at 0x2000 + 7920 +
        // 80 = 16192 of 16384, which is why the next check allows less than the whole.
        EXPECT_EQ(c.mode.memory_bytes(), c.memory);
        // Every pixel of the screen fits in its memory.
        EXPECT_LE(c.mode.row_offset(c.mode.rows - 1) + static_cast<size_t>(c.mode.row_bytes), c.memory);
        // bits_per_pixel counts the bits within one plane: SCREEN 1 has 320 * 2 = 80 * 8, SCREEN
        // 12 has 640 * 1 = 80 * 8.
        EXPECT_EQ(static_cast<size_t>(c.mode.row_bytes) * 8, static_cast<size_t>(c.mode.width) * c.mode.bits_per_pixel);
        for (const auto& [row, offset] : c.rows) EXPECT_EQ(c.mode.row_offset(row), offset) << "row " << row;
    }
}

TEST(ScreenMode, TheHeaderTestsWithAScreenAskedFor)
{
    // The screen asked for takes only its own layout, within its own size
    // after the largest screen's; every other layout is wrong_type.
    const auto verdict = [](int bits, int planes, int width, int height, const ScreenMode* asked) {
        // xmin and ymin are not set here, so the window has the size asked for only if they start
        // at 0.
        PcxHeader h;
        h.manufacturer = 10;
        h.bits_per_pixel = static_cast<uint8_t>(bits);
        h.nplanes = static_cast<uint8_t>(planes);
        h.xmax = static_cast<int16_t>(width - 1);
        h.ymax = static_cast<int16_t>(height - 1);
        // One plane's bytes, rounded up to a whole byte: 321 pixels of 1 bit give 328 / 8 = 41.
        // The planes do not enter into it.
        h.bytes_per_line = static_cast<int16_t>((width * bits + 7) / 8);
        return test_pcx_header(h, asked);
    };
    const struct {
        int bits, planes, width, height;
        const ScreenMode* asked;
        std::optional<Error> error;
    } cases[] = {
        {2, 1, 320, 200, &screen_1, std::nullopt},   {2, 1, 321, 200, &screen_1, Error::too_wide},
        {2, 1, 320, 201, &screen_1, Error::too_tall}, {1, 1, 640, 200, &screen_2, std::nullopt},
        {1, 1, 640, 201, &screen_2, Error::too_tall}, {1, 1, 640, 480, &screen_11, std::nullopt},
        {1, 4, 320, 200, &screen_7, std::nullopt},   {1, 4, 321, 1, &screen_7, Error::too_wide},
        {1, 4, 640, 200, &screen_8, std::nullopt},   {1, 4, 640, 350, &screen_9, std::nullopt},
        {1, 4, 640, 351, &screen_9, Error::too_tall},
        // The largest screen's limits first: 400 x 500 is too tall, not too wide.
        {1, 4, 400, 500, &screen_7, Error::too_tall},
        {8, 1, 320, 200, &screen_7, Error::wrong_type}, {1, 4, 16, 16, &screen_1, Error::wrong_type},
        {2, 1, 16, 16, nullptr, Error::wrong_type},     {1, 1, 16, 16, nullptr, Error::wrong_type},
        {1, 4, 16, 16, &screen_12, std::nullopt},      {8, 1, 16, 16, &screen_13, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "x" << c.planes << " " << c.width << "x" << c.height << " for "
                                        << (c.asked ? c.asked->screen : 0));
        const HeaderVerdict v = verdict(c.bits, c.planes, c.width, c.height, c.asked);
        EXPECT_EQ(v.error, c.error);
        // The rows with no screen asked for all expect an error, so mode is compared only with a
        // real screen.
        if (!c.error) {
            EXPECT_EQ(v.mode, c.asked);
        }
    }
}

TEST(BsaveLayout, TheCgasFilesHoldTheirWholeMemory)
{
    // With odd and even rows in separate halves, even a one-row picture needs the full 0x4000
    // bytes.
    for (const ScreenMode* mode : {&screen_1, &screen_2}) {
        for (const int16_t rows : {1, 199, 200}) {
            const BsaveLayout layout = bsave_layout(rows, *mode);
            EXPECT_EQ(layout.length, 0x4000);
            // The division drops the odd row: 199 rows leave 0 above and the spare one below, 1
            // row leaves 99 above.
            EXPECT_EQ(layout.top_rows, (200 - rows) / 2);
            // 16384 bytes of memory behind the 7-byte header.
            EXPECT_EQ(layout.file_size(), 16391);
        }
    }
    EXPECT_EQ(bsave_layout(200, screen_7).length, 8000);
    // Elsewhere the file stops at the picture's last row: 50 blank rows above and 100 of picture
    // make 150.
    EXPECT_EQ(bsave_layout(100, screen_7).length, 150 * 40);
    EXPECT_EQ(bsave_layout(350, screen_9).length, 28000);
    const auto cga = bsave_header_bytes(screen_1.segment, 0x4000);
    // Words are stored low byte first: segment 0xB800 as 00 B8, then offset 0, then length 0x4000
    // as 00 40.
    EXPECT_EQ(std::vector<uint8_t>(cga.begin(), cga.end()), (std::vector<uint8_t>{0xFD, 0x00, 0xB8, 0, 0, 0x00, 0x40}));
}

}  // namespace
}  // namespace graflip
