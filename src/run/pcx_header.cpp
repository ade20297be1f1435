/*
 * Decodes the raw header into fields and then judges them; parse_header() accepts any bytes, so
 * its result must pass test_header() before the sizes are used.
 */
#include "run/pcx_header.h"

#include <algorithm>

namespace graflip {

namespace {

// Low byte first: 7F 02 gives 0x027F, 639.
int16_t word_at(const std::array<uint8_t, PcxHeader::size>& b, int at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

// A difference of two window words, in 16-bit two's complement.
int16_t difference(int16_t high, int16_t low)
{
    // Unsigned subtraction wraps instead of overflowing: 32767 minus -1 becomes -32768, which
    // test_header() refuses as negative.
    return static_cast<int16_t>(static_cast<uint16_t>(high) - static_cast<uint16_t>(low));
}

}  // namespace

PcxHeader parse_header(const std::array<uint8_t, PcxHeader::size>& bytes)
{
    PcxHeader h;
    h.manufacturer = bytes[0];
    h.version = bytes[1];
    h.encoding = bytes[2];
    h.bits_per_pixel = bytes[3];
    h.xmin = word_at(bytes, 4);
    h.ymin = word_at(bytes, 6);
    h.xmax = word_at(bytes, 8);
    h.ymax = word_at(bytes, 10);
    std::copy_n(bytes.begin() + 16, 48, h.colormap.begin());
    h.nplanes = bytes[65];
    h.bytes_per_line = word_at(bytes, 66);
    return h;
}

HeaderVerdict test_header(const PcxHeader& h)
{
    const int16_t dx = difference(h.xmax, h.xmin);
    const int16_t dy = difference(h.ymax, h.ymin);
    const bool is_16 = h.bits_per_pixel == 1 && h.nplanes == 4;
    const bool is_256 = h.bits_per_pixel == 8 && h.nplanes == 1;

    if (h.manufacturer != PcxHeader::pcx_manufacturer) return {Error::not_pcx};
    if (!is_16 && !is_256) return {Error::wrong_type};
    // The window is inclusive, so a difference of 639 is a width of 640. Negative differences pass
    // these upper limits and are caught by the last test.
    if (dx > 639) return {Error::too_wide};
    if (dy > 479) return {Error::too_tall};
    if (is_256 && dx > 319) return {Error::too_wide};
    if (is_256 && dy > 199) return {Error::too_tall};
    if (dx < 0 || dy < 0 || h.bytes_per_line < 1) return {Error::damaged_header};
    return {std::nullopt, is_16 ? PictureKind::colours_16 : PictureKind::colours_256};
}

}  // namespace graflip
