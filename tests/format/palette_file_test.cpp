// The palette file: the picture's 8-bit colours as 6-bit DAC levels behind
// the last entry's number, and those levels read back.
#include <gtest/gtest.h>

#include <vector>

#include "format/palette_file.h"

namespace graflip {
namespace {

std::string as_string(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(PaletteFile, SixteenColours)
{
    const struct {
        const char* what;
        int (*component)(int);
        int (*level)(int);
    } cases[] = {
        {"0, 4, 8 .. 188", [](int i) { return 4 * i; }, [](int i) { return i; }},
        {"all 255", [](int) { return 255; }, [](int) { return 63; }},
        {"3, 127, 128, 252 round down", [](int i) { return std::array{3, 127, 128, 252}[i % 4]; },
         [](int i) { return std::array{0, 31, 32, 63}[i % 4]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> colours;
        std::string expected(1, '\x0F');
        for (int i = 0; i < 48; ++i) {
            colours.push_back(static_cast<uint8_t>(c.component(i)));
            expected += static_cast<char>(c.level(i));
        }
        EXPECT_EQ(as_string(palette_file_bytes(colours)), expected);
    }
}

TEST(PaletteFile, TwoHundredFiftySixColours)
{
    std::vector<uint8_t> grey;
    std::string expected(1, '\xFF');
    for (int v = 0; v < 256; ++v) {
        grey.insert(grey.end(), 3, static_cast<uint8_t>(v));
        expected += std::string(3, static_cast<char>(v >> 2));
    }
    EXPECT_EQ(as_string(palette_file_bytes(grey)), expected);
}

TEST(PaletteFile, ReadBackAsTheDacKeepsIt)
{
    // The DAC takes the low 6 bits of each level.
    std::vector<uint8_t> file = {15};
    for (int i = 0; i < 48; ++i) file.push_back(static_cast<uint8_t>(i == 0 ? 0xFF : i == 1 ? 0x40 : i));
    std::string fault;
    const std::vector<Dac> dac = parse_palette_file(file, fault);
    EXPECT_EQ(fault, "");
    ASSERT_EQ(dac.size(), 16u);
    EXPECT_EQ(dac[0], (Dac{63, 0, 2}));
    EXPECT_EQ(dac[15], (Dac{45, 46, 47}));

    // 6-bit levels as the 8-bit components a picture shows.
    EXPECT_EQ(expand_level(0), 0);
    EXPECT_EQ(expand_level(1), 4);
    EXPECT_EQ(expand_level(32), 130);
    EXPECT_EQ(expand_level(63), 255);
}

TEST(PaletteFile, BytesThatAreNoPaletteFile)
{
    // The faults' wording is seen through graflip-preview's messages
    // (preview/loading_test.cpp); here, which bytes are refused.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"48 bytes", std::vector<uint8_t>(48, 15)},
        {"50 bytes", std::vector<uint8_t>(50, 15)},
        {"770 bytes", std::vector<uint8_t>(770, 255)},
        {"49 bytes counting 255", std::vector<uint8_t>(49, 255)},
        {"769 bytes counting 15", std::vector<uint8_t>(769, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string fault;
        EXPECT_TRUE(parse_palette_file(c.bytes, fault).empty());
        EXPECT_NE(fault, "");
    }
    EXPECT_EQ(palette_file_size_fault(49), "");
    EXPECT_EQ(palette_file_size_fault(769), "");
}

}  // namespace
}  // namespace graflip
