// BSAVE memory images: what BLOAD copies to the screen.
//
//   offset  size  field    value
//   0       1     marker   0xFD
//   1       2     segment  0xA000  (display memory)
//   3       2     offset   0
//   5       2     length   bytes to load: top rows plus picture rows
//
// Words are little-endian. Behind the header come top_rows all-zero screen
// rows, which centre the picture vertically, then the picture rows. Rows
// below the picture are neither written nor counted in length.
//
//   kind        screen rows  row size  threshold
//   16 colours  480          80        479   (one plane, 1 bit a pixel)
//   256 colours 200          320       199   (1 byte a pixel)
#pragma once

#include <cstdint>

#include "run/out_file.h"
#include "run/pcx_header.h"

namespace graflip {

inline constexpr int bsave_header_size = 7;
inline constexpr uint8_t bsave_marker = 0xFD;
inline constexpr uint16_t bsave_segment = 0xA000;

struct ScreenShape {
    int16_t rows;
    int16_t row_size;
};
ScreenShape screen_shape(PictureKind kind);

struct BsaveLayout {
    int16_t top_rows;  // zero rows ahead of the picture
    uint16_t length;   // the header's length field
};

// From the picture window's ymin and ymax (a window the header tests passed).
BsaveLayout bsave_layout(int16_t ymin, int16_t ymax, PictureKind kind);

// Writes the header and the top rows to a freshly created image file.
void bsave_begin(OutFile& file, const BsaveLayout& layout, PictureKind kind);

}  // namespace graflip
