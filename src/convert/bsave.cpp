/*
 * Works out where a picture stands on its screen and starts its BSAVE file. The top rows and
 * length from bsave_layout() are what bsave_begin() writes, leaving the file ready for the first
 * picture row.
 */
#include "convert/bsave.h"

namespace graflip {

ScreenShape screen_shape(PictureKind kind)
{
    return kind == PictureKind::colours_16 ? ScreenShape{480, 80} : ScreenShape{200, 320};
}

BsaveLayout bsave_layout(int16_t ymin, int16_t ymax, PictureKind kind)
{
    const ScreenShape screen = screen_shape(kind);
    const int16_t threshold = static_cast<int16_t>(screen.rows - 1);
    const auto d = static_cast<int16_t>(static_cast<uint16_t>(ymax) - static_cast<uint16_t>(ymin));

    int16_t top_rows = 0;
    // d is the row count less one: 400 rows on a 480-row screen give (479 - 399) / 2 = 40 top
    // rows, and a length of 440 * 80 = 35200.
    if (d < threshold) top_rows = static_cast<int16_t>((threshold - d) / 2);
    const auto length = static_cast<uint16_t>((d + 1 + top_rows) * screen.row_size);
    return {top_rows, length};
}

void bsave_begin(OutFile& file, const BsaveLayout& layout, PictureKind kind)
{
    file.put(bsave_marker);
    file.put(bsave_segment & 0xFF);
    file.put(bsave_segment >> 8);
    file.put(0);
    file.put(0);
    file.put(layout.length & 0xFF);
    file.put(layout.length >> 8);
    file.zeros(static_cast<size_t>(layout.top_rows) * static_cast<size_t>(screen_shape(kind).row_size));
}

}  // namespace graflip
