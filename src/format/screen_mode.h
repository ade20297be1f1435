// The two screens a picture is converted for. What differs between the two
// kinds of picture is here, as data, and nowhere else.
//
//                    SCREEN 12                    SCREEN 13
//   PCX picture      1 bit a pixel in 4 planes    8 bits a pixel in 1 plane
//   largest picture  640 x 480                    320 x 200
//   image files      NAME.SV1 .. NAME.SV4, one    NAME.BSV
//                    per display plane
//   screen rows      480                          200
//   display memory   4 bit planes                 a byte a pixel
//   bytes a row      80 in each plane file        320
//   colours          16, from the PCX header      256, from the PCX file's end
//   decoding ends    at the end of the data       once the file holds its length
//
// Display memory for one image file is a whole screen of rows: 38400 bytes
// for a plane of SCREEN 12 (bit 7 of a byte is the leftmost of its eight
// pixels), 64000 for SCREEN 13 (one byte a pixel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace graflip {

struct ScreenMode {
    int screen;              // BASIC's SCREEN number
    uint8_t bits_per_pixel;  // of the PCX picture, in each of its planes
    uint8_t pcx_planes;
    int16_t width;           // pixels
    int16_t rows;            // the screen's height, and the tallest picture
    int16_t row_bytes;       // one screen row in one image file
    bool planar;             // display memory in bit planes, an image file each; else a byte a pixel
    int colours;             // palette entries
    std::span<const std::string_view> image_extensions;  // one per image file, in order
    bool colour_table_at_end;  // the colours follow the picture data, else in the header
    bool ends_when_full;     // decoding stops once the image file holds its length

    size_t image_files() const { return image_extensions.size(); }
    // Display memory that one image file covers.
    size_t memory_bytes() const { return static_cast<size_t>(row_bytes) * static_cast<size_t>(rows); }
};

inline constexpr std::string_view plane_extensions[] = {".SV1", ".SV2", ".SV3", ".SV4"};
inline constexpr std::string_view screen_13_extensions[] = {".BSV"};

inline constexpr ScreenMode screen_12{.screen = 12,
                                      .bits_per_pixel = 1,
                                      .pcx_planes = 4,
                                      .width = 640,
                                      .rows = 480,
                                      .row_bytes = 80,
                                      .planar = true,
                                      .colours = 16,
                                      .image_extensions = plane_extensions,
                                      .colour_table_at_end = false,
                                      .ends_when_full = false};
inline constexpr ScreenMode screen_13{.screen = 13,
                                      .bits_per_pixel = 8,
                                      .pcx_planes = 1,
                                      .width = 320,
                                      .rows = 200,
                                      .row_bytes = 320,
                                      .planar = false,
                                      .colours = 256,
                                      .image_extensions = screen_13_extensions,
                                      .colour_table_at_end = true,
                                      .ends_when_full = true};

// The screen that takes the largest pictures of either kind: the header's
// size tests try its limits first (pcx_header.h).
inline constexpr const ScreenMode& largest_screen = screen_12;

// The mode whose pictures have these bits a pixel and planes, or nullptr.
const ScreenMode* mode_for_picture(uint8_t bits_per_pixel, uint8_t planes);

// The mode of this many palette entries, or nullptr.
const ScreenMode* mode_for_colours(size_t colours);

}  // namespace graflip
