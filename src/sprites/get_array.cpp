#include "sprites/get_array.h"

namespace graflip::sprites {

namespace {

size_t plane_row_bytes(int width)
{
    return (static_cast<size_t>(width) + 7) / 8;
}

void put_word(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

// The array of these pixel values; `padding` fills the bits of each
// plane row beyond the width (16 colours only).
std::vector<uint8_t> array_of(const ScreenMode& mode, int width, int height, std::span<const uint8_t> values,
                              bool padding)
{
    std::vector<uint8_t> out;
    out.reserve(array_bytes(mode, width, height));
    put_word(out, mode.planar ? static_cast<unsigned>(width) : 8u * static_cast<unsigned>(width));
    put_word(out, static_cast<unsigned>(height));
    const auto w = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const std::span<const uint8_t> row = values.subspan(y * w, w);
        if (!mode.planar) {
            out.insert(out.end(), row.begin(), row.end());
            continue;
        }
        for (int plane = 0; plane < 4; ++plane) {
            for (size_t byte = 0; byte < plane_row_bytes(width); ++byte) {
                uint8_t b = 0;
                for (size_t bit = 0; bit < 8; ++bit) {
                    const size_t x = 8 * byte + bit;
                    const bool set = x < w ? (row[x] >> plane & 1) != 0 : padding;
                    if (set) b = static_cast<uint8_t>(b | 0x80 >> bit);
                }
                out.push_back(b);
            }
        }
    }
    if (out.size() % 2 != 0) out.push_back(0);
    return out;
}

}  // namespace

size_t array_bytes(const ScreenMode& mode, int width, int height)
{
    const size_t row = mode.planar ? 4 * plane_row_bytes(width) : static_cast<size_t>(width);
    const size_t bytes = 4 + row * static_cast<size_t>(height);
    return bytes + bytes % 2;
}

std::vector<uint8_t> sprite_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> entries)
{
    return array_of(mode, width, height, entries, false);
}

std::vector<uint8_t> mask_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> see_through)
{
    const auto all = static_cast<uint8_t>(mode.colours - 1);  // every plane's bit, or every bit of a byte
    std::vector<uint8_t> values;
    values.reserve(see_through.size());
    for (const uint8_t s : see_through) values.push_back(s != 0 ? all : 0);
    return array_of(mode, width, height, values, true);
}

}  // namespace graflip::sprites
