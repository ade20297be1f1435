/*
 * Splits a screen row's spare bytes into margins around a PCX row.
 */
#include "conversion/row_margins.h"

namespace graflip {

RowMargins row_margins(int16_t bytes_per_line, int16_t row_size)
{
    if (bytes_per_line >= row_size) return {0, 0, row_size};
    const auto spare = static_cast<int16_t>(row_size - bytes_per_line);
    // An odd spare byte goes left: 75 bytes in 80 give 3 and 2.
    const auto left = static_cast<int16_t>((spare + 1) / 2);
    return {left, static_cast<int16_t>(spare - left), bytes_per_line};
}

}  // namespace graflip
