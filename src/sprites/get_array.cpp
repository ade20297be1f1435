/*
 * Packs a sprite's palette entries, or its mask, into the bytes of one array. sprite_array and
 * mask_array share array_of and differ only in the values they hand it and in how the padding is
 * filled, so the two layouts cannot drift apart. array_bytes reckons the same size without
 * building anything, and has to change together with array_of.
 */
#include "sprites/get_array.h"

namespace graflip::sprites {

namespace {

// One plane's row of width pixels, in bytes.
size_t plane_row_bytes(const ScreenMode& mode, int width)
{
    // Rounds up to a whole byte: 10 pixels take 2 bytes at 1 bit a pixel, and 10 at 8 bits.
    return (static_cast<size_t>(width) * mode.bits_per_pixel + 7) / 8;
}

// Low byte first: 320 goes out as 64, then 1.
void put_word(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

// The array of these pixel values, each plane's row packed as the screen
// packs its memory; `padding` fills the pixels of each row beyond the
// width.
std::vector<uint8_t> array_of(const ScreenMode& mode, int width, int height, std::span<const uint8_t> values,
                              bool padding)
{
    std::vector<uint8_t> out;
    out.reserve(array_bytes(mode, width, height));
    const unsigned bits = mode.bits_per_pixel;
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    put_word(out, bits * static_cast<unsigned>(width));
    put_word(out, static_cast<unsigned>(height));
    const auto w = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const std::span<const uint8_t> row = values.subspan(y * w, w);
        for (unsigned plane = 0; plane < mode.planes; ++plane) {
            for (size_t byte = 0; byte < plane_row_bytes(mode, width); ++byte) {
                unsigned b = 0;
                for (unsigned slot = 0; slot < per_byte; ++slot) {
                    const size_t x = per_byte * byte + slot;
                    // Past the width there is no value to read, so the test of x also keeps the
                    // read inside the row.
                    const unsigned v = x < w ? (row[x] >> (plane * bits)) & mask : padding ? mask : 0;
                    // Slot 0, the leftmost pixel, takes the highest bits. At 1 bit a pixel, a row
                    // starting with the values 5 and 2 gives 1, 0 in plane 0 (128) and 0, 1 in
                    // plane 1 (64).
                    b |= v << (8 - bits * (slot + 1));
                }
                out.push_back(static_cast<uint8_t>(b));
            }
        }
    }
    if (out.size() % 2 != 0) out.push_back(0);
    return out;
}

}  // namespace

size_t array_bytes(const ScreenMode& mode, int width, int height)
{
    // A 3 x 3 array of one plane at 8 bits is 4 + 9 = 13 bytes, made 14.
    const size_t bytes = 4 + mode.planes * plane_row_bytes(mode, width) * static_cast<size_t>(height);
    return bytes + bytes % 2;
}

std::vector<uint8_t> sprite_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> entries)
{
    return array_of(mode, width, height, entries, false);
}

// Any value but 0 becomes all ones, so that the background shows whole; passing the values through
// unchanged would set only some of the planes' bits.
std::vector<uint8_t> mask_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> see_through)
{
    const auto all = static_cast<uint8_t>(mode.colours - 1);  // every bit of a pixel, in every plane
    std::vector<uint8_t> values;
    values.reserve(see_through.size());
    for (const uint8_t s : see_through) values.push_back(s != 0 ? all : 0);
    return array_of(mode, width, height, values, true);
}

}  // namespace graflip::sprites
