/*
 * Converts between rows of colour numbers, one byte a pixel, and the bytes of GET arrays.
 * sprite_array and mask_array both go through array_of, which writes the header, then one
 * append_get_row per picture row, then evens the size; they differ in the values and the padding
 * they pass. The size functions build on get_plane_row_bytes, which the row writer and the row
 * reader use too, so that sizes, writing and reading agree. read_get_row undoes append_get_row,
 * apart from the padding.
 */
#include "format/get_array.h"

#include <algorithm>

#include "format/packed_pixels.h"

namespace graflip {

namespace {

// The array of these pixel values, each plane's row packed as the screen
// packs its memory; `padding` sets the pixels of each row beyond the width.
std::vector<uint8_t> array_of(const ScreenMode& mode, int width, int height, std::span<const uint8_t> values,
                              bool padding)
{
    std::vector<uint8_t> out;
    out.reserve(array_bytes(mode, width, height));
    const std::array<uint8_t, array_header_bytes> header = array_header(mode, width, height);
    out.assign(header.begin(), header.end());
    const auto w = static_cast<size_t>(width);
    // values must hold width x height entries, since subspan promises no range check.
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) append_get_row(mode, values.subspan(y * w, w), padding, out);
    // Must match the rounding in array_bytes: 3 x 3 pixels at 8 bits in one plane make 4 + 9 = 13
    // bytes, so 14.
    if (out.size() % 2 != 0) out.push_back(0);
    return out;
}

}  // namespace

size_t get_plane_row_bytes(const ScreenMode& mode, int width)
{
    // Rounds up to whole bytes: 10 pixels of 2 bits are 20 bits, and (20 + 7) / 8 = 3 bytes.
    return (static_cast<size_t>(width) * mode.bits_per_pixel + 7) / 8;
}

size_t get_row_bytes(const ScreenMode& mode, int width)
{
    return mode.planes * get_plane_row_bytes(mode, width);
}

uint8_t get_row_end_bits(const ScreenMode& mode, int width)
{
    const unsigned used = static_cast<unsigned>(width) * mode.bits_per_pixel % 8;
    // The cast drops what shifts past bit 7: with 20 bits, used is 4 and 0xFF0 becomes 0xF0.
    return used == 0 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - used));
}

size_t array_bytes(const ScreenMode& mode, int width, int height)
{
    const size_t bytes = array_header_bytes + get_row_bytes(mode, width) * static_cast<size_t>(height);
    return bytes + bytes % 2;
}

std::array<uint8_t, array_header_bytes> array_header(const ScreenMode& mode, int width, int height)
{
    const unsigned w = mode.bits_per_pixel * static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    // Low byte first: 320 pixels of 8 bits give 2560, 0x0A00, stored as 00 0A. Only the low 16
    // bits of each number are kept.
    return {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8 & 0xFF), static_cast<uint8_t>(h & 0xFF),
            static_cast<uint8_t>(h >> 8 & 0xFF)};
}

int array_width(const ScreenMode& mode, uint16_t width_word)
{
    if (width_word == 0 || width_word % mode.bits_per_pixel != 0) return -1;
    return width_word / mode.bits_per_pixel;
}

void append_get_row(const ScreenMode& mode, std::span<const uint8_t> colours, bool padding_set,
                    std::vector<uint8_t>& out)
{
    const unsigned bits = mode.bits_per_pixel;
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    const size_t w = colours.size();
    const size_t plane_bytes = get_plane_row_bytes(mode, static_cast<int>(w));
    for (unsigned plane = 0; plane < mode.planes; ++plane) {
        for (size_t byte = 0; byte < plane_bytes; ++byte) {
            unsigned b = 0;
            for (unsigned slot = 0; slot < per_byte; ++slot) {
                const size_t x = per_byte * byte + slot;
                const unsigned v = x < w ? (colours[x] >> (plane * bits)) & mask : padding_set ? mask : 0;
                // Slot 0 lands in the top bits: the 2-bit colours 1, 2, 3 pack to 0x6C, or to 0x6F
                // with the padding set.
                b |= v << (8 - bits * (slot + 1));
            }
            out.push_back(static_cast<uint8_t>(b));
        }
    }
}

void read_get_row(const ScreenMode& mode, std::span<const uint8_t> row, std::span<uint8_t> colours)
{
    // unpack_plane_row ors each plane into what is there, so old values must go first.
    std::fill(colours.begin(), colours.end(), uint8_t{0});
    const size_t plane_bytes = get_plane_row_bytes(mode, static_cast<int>(colours.size()));
    for (unsigned plane = 0; plane < mode.planes; ++plane)
        unpack_plane_row(row.subspan(plane * plane_bytes, plane_bytes), mode.bits_per_pixel, plane, colours);
}

std::vector<uint8_t> sprite_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> entries)
{
    return array_of(mode, width, height, entries, false);
}

std::vector<uint8_t> mask_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> see_through)
{
    const auto all = static_cast<uint8_t>(mode.colours - 1);  // every bit of a pixel, in every plane
    std::vector<uint8_t> values;
    values.reserve(see_through.size());
    for (const uint8_t s : see_through) values.push_back(s != 0 ? all : 0);
    return array_of(mode, width, height, values, true);
}

std::vector<const ScreenMode*> alike_screens(const ScreenMode& mode)
{
    // The mode itself is left out, by its screen number.
    std::vector<const ScreenMode*> alike;
    for (const ScreenMode* other : screens_for_picture(mode.bits_per_pixel, mode.planes))
        if (other->screen != mode.screen) alike.push_back(other);
    return alike;
}

}  // namespace graflip
