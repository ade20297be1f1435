// The 128-byte header at the start of every PCX file.
//
//   offset  size  field           used for
//   0       1     manufacturer    10 marks a PCX file
//   1       1     version         -
//   2       1     encoding        - (the data are always read as runs)
//   3       1     bits_per_pixel  1: 16 colours, 8: 256 colours
//   4       2     xmin            picture window, inclusive, 16-bit signed
//   6       2     ymin
//   8       2     xmax
//   10      2     ymax
//   12      4     hdpi, vdpi      -
//   16      48    colormap        16 entries of red, green, blue (16 colours)
//   64      1     reserved        -
//   65      1     nplanes         4 for 16 colours, 1 for 256
//   66      2     bytes_per_line  bytes in one scan line of one plane, signed
//   68      60    palette_info, screen sizes, filler  -
//
// Words are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "run/err.h"

namespace graflip {

struct PcxHeader {
    static constexpr int size = 128;
    static constexpr uint8_t pcx_manufacturer = 10;

    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bits_per_pixel = 0;
    int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::array<uint8_t, 48> colormap{};
    uint8_t nplanes = 0;
    int16_t bytes_per_line = 0;
};

enum class PictureKind { colours_16, colours_256 };

PcxHeader parse_header(const std::array<uint8_t, PcxHeader::size>& bytes);

// The header tests, in order. Answers the picture kind, or the first failing
// test's error: 4 manufacturer, 5 kind, 6/7 size against 640 x 480, then
// 6/7 against 320 x 200 for 256 colours, 11 window upside down or no line.
struct HeaderVerdict {
    std::optional<Error> error;
    PictureKind kind = PictureKind::colours_16;
};
HeaderVerdict test_header(const PcxHeader& h);

}  // namespace graflip
