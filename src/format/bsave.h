// BSAVE memory images: what BLOAD copies into display memory.
//
//   offset  size  field    value
//   0       1     marker   0xFD
//   1       2     segment  the screen's display memory: 0xA000, or 0xB800
//   3       2     offset   0
//   5       2     length   bytes to load: the top rows and the picture rows
//
// Words are little-endian. Behind the header come top_rows all-zero screen
// rows, which centre the picture down the screen (an odd spare row goes
// below it), then the picture rows. Rows below the picture are neither in
// the file nor counted by length, so a load leaves them as they were; but
// where the rows alternate between two banks (the CGA's screens), a file
// holds the whole of display memory, 4000h bytes, the rows below the
// picture zero.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "format/screen_mode.h"

namespace graflip {

inline constexpr int bsave_header_size = 7;
inline constexpr uint8_t bsave_marker = 0xFD;

struct BsaveHeader {
    uint8_t marker = 0;
    uint16_t segment = 0;
    uint16_t offset = 0;
    uint16_t length = 0;
};

BsaveHeader parse_bsave_header(std::span<const uint8_t, bsave_header_size> bytes);
// The header of an image file: the segment, offset 0, this length.
std::array<uint8_t, bsave_header_size> bsave_header_bytes(uint16_t segment, uint16_t length);
// A header that loads at this offset (a PUT array's: format/put_bands.h).
std::array<uint8_t, bsave_header_size> bsave_header_bytes(uint16_t segment, uint16_t offset, uint16_t length);

struct BsaveLayout {
    int16_t top_rows;      // all-zero rows ahead of the picture
    uint16_t length;       // the header's length field
    int16_t picture_rows;  // the picture's

    // The size of an image file as its header declares it, in 16 bits.
    uint16_t file_size() const { return static_cast<uint16_t>(length + bsave_header_size); }
};

// For a picture of picture_rows rows, 1 up to the screen's rows.
BsaveLayout bsave_layout(int16_t picture_rows, const ScreenMode& mode);

}  // namespace graflip
