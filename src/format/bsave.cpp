/*
 * Reads and writes the 7-byte BSAVE header and works out how much of the screen an image file
 * covers. bsave_layout gives the length that then goes into the header.
 */
#include "format/bsave.h"

namespace graflip {

BsaveHeader parse_bsave_header(std::span<const uint8_t, bsave_header_size> b)
{
    // Low byte first: 00 A0 reads as A000h. The marker is handed back as found, not compared with
    // bsave_marker.
    const auto word = [&](int at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    return {b[0], word(1), word(3), word(5)};
}

std::array<uint8_t, bsave_header_size> bsave_header_bytes(uint16_t segment, uint16_t length)
{
    return bsave_header_bytes(segment, 0, length);
}

std::array<uint8_t, bsave_header_size> bsave_header_bytes(uint16_t segment, uint16_t offset, uint16_t length)
{
    return {bsave_marker,
            static_cast<uint8_t>(segment & 0xFF),
            static_cast<uint8_t>(segment >> 8),
            static_cast<uint8_t>(offset & 0xFF),
            static_cast<uint8_t>(offset >> 8),
            static_cast<uint8_t>(length & 0xFF),
            static_cast<uint8_t>(length >> 8)};
}

BsaveLayout bsave_layout(int16_t picture_rows, const ScreenMode& mode)
{
    int16_t top_rows = 0;
    // Division rounds down, so 101 rows on a 200-row screen get 49 above and 50 below. At 80 bytes
    // a row and with one bank, the length is (101 + 49) * 80 = 12000.
    if (picture_rows < mode.rows) top_rows = static_cast<int16_t>((mode.rows - picture_rows) / 2);
    // At most 480 x 80 or 200 x 320, or a CGA's 16 KB: always within the
    // 16-bit field. Banked memory is loaded whole.
    const auto length = static_cast<uint16_t>(mode.banks > 1 ? mode.memory_bytes()
                                                             : static_cast<size_t>((picture_rows + top_rows) * mode.row_bytes));
    return {top_rows, length, picture_rows};
}

}  // namespace graflip
