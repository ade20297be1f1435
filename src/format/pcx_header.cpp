/*
 * Translates a PCX header between its bytes and PcxHeader, and decides whether a picture can be
 * shown. parse_pcx_header and pcx_header_bytes use the same offsets, so a field moved in one must
 * move in the other. test_pcx_header works on the parsed fields alone and answers either the first
 * error it meets or the screen mode to use.
 */
#include "format/pcx_header.h"

#include <algorithm>

namespace graflip {

namespace {

int16_t word_at(std::span<const uint8_t, pcx_header_size> b, int at)
{
    // Low byte first, read as signed: 7F 02 is 0x027F, 639, while FF FF is -1.
    return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

void put_word(std::array<uint8_t, pcx_header_size>& b, int at, int16_t v)
{
    b[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    // Going through uint16_t keeps the sign out of the shift: -2 is stored as FE FF.
    b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

}  // namespace

PcxHeader parse_pcx_header(std::span<const uint8_t, pcx_header_size> b)
{
    PcxHeader h;
    h.manufacturer = b[0];
    h.version = b[1];
    h.encoding = b[2];
    h.bits_per_pixel = b[3];
    h.xmin = word_at(b, 4);
    h.ymin = word_at(b, 6);
    h.xmax = word_at(b, 8);
    h.ymax = word_at(b, 10);
    h.hdpi = word_at(b, 12);
    h.vdpi = word_at(b, 14);
    std::copy_n(b.begin() + 16, 48, h.colormap.begin());
    h.reserved = b[64];
    h.nplanes = b[65];
    h.bytes_per_line = word_at(b, 66);
    h.palette_info = word_at(b, 68);
    h.hscreen_size = word_at(b, 70);
    h.vscreen_size = word_at(b, 72);
    return h;
}

std::array<uint8_t, pcx_header_size> pcx_header_bytes(const PcxHeader& h)
{
    // Zeroed first, so the bytes after offset 73 are written as zeros.
    std::array<uint8_t, pcx_header_size> b{};
    b[0] = h.manufacturer;
    b[1] = h.version;
    b[2] = h.encoding;
    b[3] = h.bits_per_pixel;
    put_word(b, 4, h.xmin);
    put_word(b, 6, h.ymin);
    put_word(b, 8, h.xmax);
    put_word(b, 10, h.ymax);
    put_word(b, 12, h.hdpi);
    put_word(b, 14, h.vdpi);
    std::copy(h.colormap.begin(), h.colormap.end(), b.begin() + 16);
    b[64] = h.reserved;
    b[65] = h.nplanes;
    put_word(b, 66, h.bytes_per_line);
    put_word(b, 68, h.palette_info);
    put_word(b, 70, h.hscreen_size);
    put_word(b, 72, h.vscreen_size);
    return b;
}

HeaderVerdict test_pcx_header(const PcxHeader& h, const ScreenMode* asked)
{
    const int16_t dx = h.width_less_one();
    const int16_t dy = h.height_less_one();
    const bool shows = !asked || (asked->bits_per_pixel == h.bits_per_pixel && asked->planes == h.nplanes);
    // A null mode stands for an unsuitable layout; with no screen asked for, the picture's own
    // layout picks one.
    const ScreenMode* mode = !shows ? nullptr : asked ? asked : mode_for_picture(h.bits_per_pixel, h.nplanes);
    // The largest screen's limits come first for both kinds, so a 256-colour
    // picture of 400 x 500 is too tall rather than too wide.
    const ScreenMode& largest = largest_screen;

    if (h.manufacturer != pcx_manufacturer) return {Error::not_pcx};
    // Must come before the mode's limits below, which dereference mode.
    if (!mode) return {Error::wrong_type};
    if (dx > largest.width - 1) return {Error::too_wide};
    if (dy > largest.rows - 1) return {Error::too_tall};
    if (dx > mode->width - 1) return {Error::too_wide};
    if (dy > mode->rows - 1) return {Error::too_tall};
    // A negative size passes the upper limits above, so it is caught here.
    if (dx < 0 || dy < 0 || h.bytes_per_line < 1) return {Error::damaged_header};
    return {std::nullopt, mode};
}

}  // namespace graflip
