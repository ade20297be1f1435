// The PCX header: its fields as read, the window's extent in 16 bits, and
// the screen a picture's kind belongs to. Which headers are refused, and in
// what order the tests run, is one table of whole runs: see
// graflip/damaged_input_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "format/pcx_header.h"
#include "support/pcx_builder.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::PcxFields;

PcxHeader parsed(const std::string& bytes)
{
    std::array<uint8_t, pcx_header_size> raw{};
    std::copy_n(bytes.begin(), pcx_header_size, raw.begin());
    return parse_pcx_header(raw);
}

TEST(PcxHeader, FieldsAreReadLittleEndianAndSigned)
{
    PcxFields f = PcxFields::colours_16(1, 1);
    f.xmin = -2;
    f.ymin = 300;
    f.xmax = 0x1234;
    f.ymax = -300;
    f.bytes_per_line = -5;
    f.colormap[0] = 0xAB;
    f.colormap[47] = 0xCD;
    const PcxHeader h = parsed(test::pcx_header(f));
    EXPECT_EQ(h.manufacturer, 10);
    EXPECT_EQ(h.bits_per_pixel, 1);
    EXPECT_EQ(h.nplanes, 4);
    EXPECT_EQ(h.xmin, -2);
    EXPECT_EQ(h.ymin, 300);
    EXPECT_EQ(h.xmax, 0x1234);
    EXPECT_EQ(h.ymax, -300);
    EXPECT_EQ(h.bytes_per_line, -5);
    EXPECT_EQ(h.colormap[0], 0xAB);
    EXPECT_EQ(h.colormap[47], 0xCD);
}

TEST(PcxHeader, EveryFixtureHeaderWritesBackTheSameBytes)
{
    // Real encoders fill fields the converter never looks at (resolution,
    // screen size, palette info): each must come back from its own offset.
    std::vector<std::string> files;
    for (const std::string folder : {GRAFLIP_FIXTURES, GRAFLIP_FIXTURES "/refused"})
        for (const std::string& name : test::files_in(folder))
            if (std::filesystem::path(name).extension() == ".pcx") files.push_back(folder + "/" + name);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = test::read_file(file).substr(0, pcx_header_size);
        const auto back = pcx_header_bytes(parsed(bytes));
        EXPECT_EQ(std::string(back.begin(), back.end()), bytes);
    }
    EXPECT_FALSE(files.empty());
}

TEST(PcxHeader, WindowExtentIsWorkedOutIn16Bits)
{
    const struct {
        int16_t min, max;
        int16_t extent;  // width() or height()
    } cases[] = {
        {0, 479, 480},         {-40, 439, 480},        {1000, 1479, 480},     {0, 0, 1},
        {-1, -1, 1},           {-5, 7, 13},            // c16-13x5-at-minus5-minus3.pcx
        {32767, -32768, 2},    // 0x7FFF to 0x8000: one step across the wrap
        {0, 32767, -32768},    // a window 32768 long wraps negative
        {10, 9, 0},            // upside down by one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        PcxFields f = PcxFields::colours_16(1, 1);
        f.xmin = c.min;
        f.xmax = c.max;
        f.ymin = c.min;
        f.ymax = c.max;
        const PcxHeader h = parsed(test::pcx_header(f));
        EXPECT_EQ(h.width(), c.extent);
        EXPECT_EQ(h.height(), c.extent);
    }
}

}  // namespace
}  // namespace graflip
