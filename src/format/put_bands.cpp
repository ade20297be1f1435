/*
 * Cuts a picture into bands of rows that each fit one PUT array, builds the head of a band's file,
 * and inverts the offset arithmetic so that a band's offset gives its top-left pixel again.
 */
#include "format/put_bands.h"

#include <algorithm>
#include <iterator>

namespace graflip {

namespace {

constexpr bool every_screen_fits()
{
    return std::all_of(std::begin(all_screens), std::end(all_screens),
                       [](const ScreenMode* mode) { return put_bands_fit(*mode); });
}
static_assert(every_screen_fits(), "a screen's whole picture takes more PUT arrays than NAME.PU1 to NAME.PU9");

}  // namespace

std::vector<PutBand> put_bands(const ScreenMode& mode, int width, int height, int x, int y)
{
    // On SCREEN 12 at full width a row takes 4 x 80 = 320 bytes, so 480 rows become bands of 204,
    // 204 and 72.
    const int per_band = put_band_rows(mode, width);
    const auto byte_of_x = static_cast<size_t>(x) * mode.bits_per_pixel / 8;
    std::vector<PutBand> bands;
    for (int first = 0; first < height; first += per_band) {
        PutBand band;
        band.first_row = first;
        band.rows = std::min(per_band, height - first);
        band.x = x;
        band.y = y + first;
        band.offset = static_cast<uint16_t>(mode.row_offset(band.y) + byte_of_x);
        band.bytes = array_bytes(mode, width, band.rows);
        bands.push_back(band);
    }
    return bands;
}

std::array<uint8_t, put_band_head_size> put_band_head(const ScreenMode& mode, int width, int rows, uint16_t offset)
{
    std::array<uint8_t, put_band_head_size> head{};
    const auto bsave = bsave_header_bytes(mode.segment, offset, static_cast<uint16_t>(array_bytes(mode, width, rows)));
    const auto words = array_header(mode, width, rows);
    std::copy(bsave.begin(), bsave.end(), head.begin());
    std::copy(words.begin(), words.end(), head.begin() + bsave_header_size);
    return head;
}

std::optional<ScreenPlace> screen_place(const ScreenMode& mode, size_t offset)
{
    // A screen of one bank has bank_bytes 0, so it must skip the division.
    const size_t bank = mode.banks > 1 ? offset / mode.bank_bytes : 0;
    const size_t within = offset - bank * mode.bank_bytes;
    const auto row_bytes = static_cast<size_t>(mode.row_bytes);
    // On SCREEN 1, offset 8273 is 81 bytes into bank 1: row 1 x 2 + 1 = 3, byte 1, so x is 4.
    const size_t y = within / row_bytes * mode.banks + bank;
    const size_t byte = within % row_bytes;
    // SCREEN 1's 100 rows fill 8000 of a bank's 8192 bytes; the row test turns away the rest.
    if (bank >= mode.banks || y >= static_cast<size_t>(mode.rows)) return std::nullopt;
    return ScreenPlace{static_cast<int>(byte * 8 / mode.bits_per_pixel), static_cast<int>(y)};
}

}  // namespace graflip
