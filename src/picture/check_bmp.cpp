// The BMP check: the headers as stb 2.27 reads them (stbi__bmp_parse_header,
// stbi__bmp_load), and the picture data after them.
//
// What it keeps away from stb:
//  - a palette picture whose pixels name entries past its palette, or whose
//    data offset leaves stb a palette of no entries or fewer than none:
//    stb's palette is 256 entries on its stack, set only as far as it read
//    them, so such pixels hand out whatever the stack held. The palette's
//    size is taken as stb takes it (from the data offset; for the old
//    12-byte header stb counts 4 entries fewer than the file has, and
//    pixels of those are refused too) and every pixel is looked at;
//  - a height of -2^31, which stb takes the absolute value of (undefined);
//  - picture data that end early: stb reads zeros past the end, so a few
//    bytes that claim a huge picture make it allocate and fill it whole.
#include <climits>
#include <cstdlib>
#include <string>

#include "picture/read_picture.h"
#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

std::string walk(std::span<const uint8_t> bytes)
{
    StbBytes in(bytes);
    in.skip(2 + 4 + 2 + 2);
    const auto offset = static_cast<int32_t>(in.get32le());
    const auto header = static_cast<int32_t>(in.get32le());
    if (offset < 0) return {};  // stb refuses it
    int64_t width = 0, height = 0;
    if (header == 12) {
        width = in.get16le();
        height = in.get16le();
    } else {
        width = static_cast<int32_t>(in.get32le());
        height = static_cast<int32_t>(in.get32le());
    }
    in.get16le();  // planes
    const int bits = in.get16le();
    // stb refuses run-length (1, 2) and JPEG or PNG data (4 and up) itself,
    // but takes a negative number, and any number of bits from 16 up, for
    // 32-bit pixels: those, which no encoder writes, are refused here.
    if (header != 12) {
        const auto compression = static_cast<int32_t>(in.get32le());
        if (compression == 1 || compression == 2 || compression >= 4) return {};
        if (compression < 0) return "an unknown compression (" + std::to_string(compression) + ")";
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "pixels of " + std::to_string(bits) + " bits";
    const int64_t rows = height < 0 ? -height : height;
    if (width < 0 || width > most_side || rows > most_side)
        return "too large a picture (" + std::to_string(width) + " x " + std::to_string(height) + ")";

    const uint64_t w = static_cast<uint64_t>(width);
    uint64_t row_bytes = 0;
    if (bits < 16) row_bytes = (w * static_cast<uint64_t>(bits) + 7) / 8;
    else row_bytes = w * static_cast<uint64_t>(bits) / 8;
    const uint64_t stride = (row_bytes + 3) / 4 * 4;
    const uint64_t start = static_cast<uint64_t>(offset);
    if (rows > 0 && (start > in.size() || (static_cast<uint64_t>(rows) - 1) * stride + row_bytes > in.size() - start))
        return "the picture data end early";
    if (bits >= 16) return {};

    // The palette's entries as stb counts them (its psize).
    const int64_t entries = header == 12 ? (static_cast<int64_t>(offset) - 14 - 24) / 3
                                         : (static_cast<int64_t>(offset) - 14 - header) >> 2;
    if (entries > 256) return {};  // stb refuses it
    if (entries < 1) return "a data offset that leaves no room for the palette";
    const int per_byte = 8 / bits, mask = (1 << bits) - 1;
    for (int64_t y = 0; y < rows; ++y) {
        const size_t row = static_cast<size_t>(start + static_cast<uint64_t>(y) * stride);
        for (uint64_t x = 0; x < w; ++x) {
            const int byte = in.peek(row + static_cast<size_t>(x) / static_cast<size_t>(per_byte));
            const int shift = 8 - bits * (static_cast<int>(x % static_cast<uint64_t>(per_byte)) + 1);
            const int index = (byte >> shift) & mask;
            if (index >= entries)
                return "a pixel of colour " + std::to_string(index) + " past the " + std::to_string(entries) +
                       " colours of its palette";
        }
    }
    return {};
}

}  // namespace

std::string check_bmp(std::span<const uint8_t> bytes)
{
    const std::string why = walk(bytes);
    return why.empty() ? why : "a damaged BMP (" + why + ")";
}

}  // namespace graflip::picture
