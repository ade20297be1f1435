// A picture as PUT arrays (graflip --put): its rows cut into bands, each
// band one array in the layout GET writes on the screen (format/
// get_array.h), each array a BSAVE file of its own, NAME.PU1 to NAME.PUk:
//
//   offset  size  field
//   0       1     marker   0xFD
//   1       2     segment  the screen's display memory: 0xA000, or 0xB800
//   3       2     offset   where the band goes: the offset in display memory
//                          of the byte that holds its top-left pixel,
//                          row_offset(y) + x / pixels a byte
//   5       2     length   the array's bytes, at most 65534
//   7       2     word 0   GET's width word: bits a pixel x width
//   9       2     word 1   the band's rows
//   11                     its rows, each row's planes in turn; a zero
//                          byte where the array's size would be odd
//
// Words are little-endian. A program BLOADs each file into an INTEGER
// array (DEF SEG = VARSEG(a%(0)): BLOAD f$, VARPTR(a%(0))), which takes
// no notice of the header's place, and PUTs it at the x and y that the
// offset gives back (screen_place): the picture stands where the BSAVE
// files of graflip without --put put it, centred. QB64 shows what PUT
// draws on every screen, where it shows a BLOAD into display memory only
// on SCREEN 13's.
//
// The bands are of whole rows, in order, band k below band k - 1: every
// band but the last holds the most rows that fit in an array, the last the
// rest, so that there are as few as can be.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "format/bsave.h"
#include "format/get_array.h"
#include "format/screen_mode.h"

namespace graflip {

inline constexpr size_t most_put_bands = 9;  // NAME.PU1 to NAME.PU9
inline constexpr size_t put_band_head_size = bsave_header_size + array_header_bytes;

// The most rows of width pixels that one array holds.
constexpr int put_band_rows(const ScreenMode& mode, int width)
{
    const size_t row = mode.planes * ((static_cast<size_t>(width) * mode.bits_per_pixel + 7) / 8);
    return static_cast<int>((largest_array_bytes - array_header_bytes) / row);
}

// Every screen's whole screen takes at most most_put_bands bands.
constexpr bool put_bands_fit(const ScreenMode& mode)
{
    const int rows = put_band_rows(mode, mode.width);
    return rows > 0 && (mode.rows + rows - 1) / rows <= static_cast<int>(most_put_bands);
}

struct PutBand {
    int first_row = 0;  // the picture's row it starts at
    int rows = 0;
    int x = 0;          // its top-left pixel on the screen
    int y = 0;
    uint16_t offset = 0;  // the header's: where that pixel's byte is in display memory
    size_t bytes = 0;     // the array's, padding included
};

// The bands of a picture of width x height pixels whose top-left pixel is
// at x, y on the screen (x a multiple of the pixels a byte holds); the
// picture lies within the screen.
std::vector<PutBand> put_bands(const ScreenMode& mode, int width, int height, int x, int y);

// The bytes that open the file of a band of width x rows pixels at this
// offset: its BSAVE header, then the array's two words.
std::array<uint8_t, put_band_head_size> put_band_head(const ScreenMode& mode, int width, int rows, uint16_t offset);

struct ScreenPlace {
    int x = 0;  // pixels
    int y = 0;
};

// The pixel whose byte lies at this offset of the mode's display memory,
// the first of that byte; nothing where no row holds it.
std::optional<ScreenPlace> screen_place(const ScreenMode& mode, size_t offset);

}  // namespace graflip
