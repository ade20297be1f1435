// The 128-byte header at the start of every PCX file.
//
//   offset  size  field           graflip uses it for
//   0       1     manufacturer    10 marks a PCX file
//   1       1     version         -
//   2       1     encoding        - (the data are always read as runs)
//   3       1     bits_per_pixel  with nplanes, the picture's kind
//   4       2     xmin            picture window, inclusive, 16-bit signed
//   6       2     ymin
//   8       2     xmax
//   10      2     ymax
//   12      2     hdpi            -
//   14      2     vdpi            -
//   16      48    colormap        16 entries of red, green, blue (16 colours)
//   64      1     reserved        -
//   65      1     nplanes         4 for 16 colours, 1 for 256
//   66      2     bytes_per_line  bytes in one scan line of one plane, signed
//   68      2     palette_info    -
//   70      2     hscreen_size    -
//   72      2     vscreen_size    -
//   74      54    filler          -
//
// Words are little-endian. The picture data follow from byte 128 as
// run-length packets; a 256-colour file ends with 12 and a colour table of
// 768 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "format/errors.h"
#include "format/screen_mode.h"

namespace graflip {

inline constexpr int pcx_header_size = 128;
inline constexpr uint8_t pcx_manufacturer = 10;
inline constexpr int pcx_colour_table_size = 768;  // 256 x red, green, blue
inline constexpr uint8_t pcx_colour_table_marker = 12;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bits_per_pixel = 0;
    int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int16_t hdpi = 0, vdpi = 0;
    std::array<uint8_t, 48> colormap{};
    uint8_t reserved = 0;
    uint8_t nplanes = 0;
    int16_t bytes_per_line = 0;
    int16_t palette_info = 0;
    int16_t hscreen_size = 0, vscreen_size = 0;

    // The window's extent less one, in 16-bit two's complement: negative
    // for a window upside down.
    int16_t width_less_one() const { return static_cast<int16_t>(static_cast<uint16_t>(xmax) - static_cast<uint16_t>(xmin)); }
    int16_t height_less_one() const { return static_cast<int16_t>(static_cast<uint16_t>(ymax) - static_cast<uint16_t>(ymin)); }
    // Pixels across and rows down (for a window the tests passed).
    int16_t width() const { return static_cast<int16_t>(width_less_one() + 1); }
    int16_t height() const { return static_cast<int16_t>(height_less_one() + 1); }
};

PcxHeader parse_pcx_header(std::span<const uint8_t, pcx_header_size> bytes);
std::array<uint8_t, pcx_header_size> pcx_header_bytes(const PcxHeader& h);

// The tests that decide whether graflip converts a picture, in this order:
//   not_pcx         manufacturer is not 10
//   wrong_type      a layout the screen asked for cannot show, or, with
//                   none asked for, neither 1 bit in 4 planes nor 8 bits
//                   in 1 plane
//   too_wide/_tall  wider or taller than the largest screen, 640 x 480
//   too_wide/_tall  wider or taller than its own screen
//   damaged_header  a window upside down, or bytes_per_line below 1
// Answers the picture's screen, or the first failing test's error.
struct HeaderVerdict {
    std::optional<Error> error;
    const ScreenMode* mode = nullptr;
};
HeaderVerdict test_pcx_header(const PcxHeader& h, const ScreenMode* asked = nullptr);

}  // namespace graflip
