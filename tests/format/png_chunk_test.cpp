// A PNG chunk as it is written: length, type, data, and a CRC over its type
// and data alone, whatever the bytes before it.
#include <gtest/gtest.h>

#include <vector>

#include "format/png_chunk.h"

namespace graflip {
namespace {

TEST(PngChunk, LengthTypeDataAndTheirCrc)
{
    // After the signature, which the CRC leaves out.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<uint8_t> ihdr = {0, 0, 0, 1, 0, 0, 0, 1, 8, 3, 0, 0, 0};
    put_png_chunk(out, "IHDR", ihdr);
    put_png_chunk(out, "IEND", {});
    const std::vector<uint8_t> expected = {
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
        0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 3, 0, 0, 0, 0x28, 0xCB, 0x34, 0xBB,
        0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82,
    };
    EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace graflip
