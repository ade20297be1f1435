// Horizontal centring of a PCX row in a screen row of R bytes (80 for one
// plane of the 16-colour screen, 320 for the 256-colour screen).
//
// With b bytes in a PCX row:
//   b <= R   left_margin = ceil((R - b) / 2) zeros, the b bytes, then
//            right_margin = R - b - left_margin zeros; every byte is kept.
//   b > R    no margins; the first R bytes are kept, the rest of the row is
//            decoded and dropped.
#pragma once

#include <cstdint>

namespace graflip {

struct RowMargins {
    int16_t left_margin;
    int16_t right_margin;
    int16_t kept;  // bytes of each PCX row that reach the screen row
};

// bytes_per_line is at least 1 (the header tests see to that).
RowMargins row_margins(int16_t bytes_per_line, int16_t row_size);

}  // namespace graflip
