// The PUT arrays of a conversion with --put (format/put_bands.h): which
// files, and what each holds and where it goes, known from the header
// before the picture is read. The report and the example program tell of
// them; the band files (put_band_files.h) are written from them.
//
// The bands hold the picture's own rows and columns as they reach the
// screen: its width from the header's window, but no more than the bytes
// of a row that the screen row keeps (row_margins.h), and its height. They
// stand where the BSAVE files of a run without --put put the picture:
// left_margin bytes in, below the top rows (format/bsave.h's layout).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/bsave.h"
#include "format/screen_mode.h"

namespace graflip {

struct PutArrayFile {
    std::string file;           // NAME.PUk: the output base, a folder in front kept
    int x = 0;                  // where PUT puts its top-left pixel
    int y = 0;
    int width = 0;              // pixels
    int height = 0;             // rows
    size_t bytes = 0;           // the array's: its two words, its rows and padding (the file has a 7-byte header more)
    int first_row = 0;          // the picture's row it starts at
    uint16_t offset = 0;        // the header's place: the offset of (x, y)'s byte in display memory
};

struct PutArrays {
    const ScreenMode* mode = nullptr;
    std::vector<PutArrayFile> files;  // in order, band k below band k - 1
    size_t largest_integers = 0;      // the INTEGER elements of the largest array
};

// For a picture of picture_width pixels (the header's window) and
// layout.picture_rows rows, of bytes_per_line bytes a row (of a plane).
PutArrays plan_put_arrays(const ScreenMode& mode, const std::string& output_base, int16_t bytes_per_line,
                          int picture_width, const BsaveLayout& layout);

}  // namespace graflip
