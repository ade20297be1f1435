/*
 * Plans the PUT array files from header values alone: the width is limited to what the screen row
 * keeps, put_bands() cuts the picture into bands, and each band becomes a numbered file entry.
 */
#include "conversion/put_arrays.h"

#include <algorithm>

#include "conversion/row_margins.h"
#include "format/put_bands.h"

namespace graflip {

PutArrays plan_put_arrays(const ScreenMode& mode, const std::string& output_base, int16_t bytes_per_line,
                          int picture_width, const BsaveLayout& layout)
{
    const RowMargins margins = row_margins(bytes_per_line, mode.row_bytes);
    const int per_byte = 8 / mode.bits_per_pixel;
    // With 1 bit a pixel and 80 bytes kept, a 700-pixel window is cut to 640.
    const int width = std::min(picture_width, margins.kept * per_byte);
    PutArrays arrays;
    // Only a pointer is kept, so the mode must outlive the plan.
    arrays.mode = &mode;
    const std::vector<PutBand> bands =
        put_bands(mode, width, layout.picture_rows, margins.left_margin * per_byte, layout.top_rows);
    for (size_t k = 0; k < bands.size(); ++k) {
        const PutBand& band = bands[k];
        arrays.files.push_back({output_base + ".PU" + std::to_string(k + 1), band.x, band.y, width, band.rows,
                                band.bytes, band.first_row, band.offset});
        arrays.largest_integers = std::max(arrays.largest_integers, band.bytes / 2);
    }
    return arrays;
}

}  // namespace graflip
