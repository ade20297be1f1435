// QBasic's graphics screens that a picture is converted for, one row of a
// table each. What differs between them is here, as data: the other
// layers read it, and take no branch on a screen's number.
//
//   SCREEN  pixels     colours  PCX layout     display memory               image files
//   1       320 x 200  4        2 bits x 1     B800, 2 bits a pixel, 80     NAME.BSV
//                                              bytes a row, even rows from
//                                              0, odd rows from 2000h
//   2       640 x 200  2        1 bit x 1      B800, 1 bit a pixel, the     NAME.BSV
//                                              same two banks
//   7       320 x 200  16       1 bit x 4      A000, 4 planes of 40-byte    NAME.SV1 .. .SV4
//                                              rows
//   8       640 x 200  16       1 bit x 4      A000, 4 planes of 80-byte    NAME.SV1 .. .SV4
//                                              rows
//   9       640 x 350  16       1 bit x 4      the same                     NAME.SV1 .. .SV4
//   11      640 x 480  2        1 bit x 1      A000, 1 bit a pixel, 80      NAME.BSV
//                                              bytes a row
//   12      640 x 480  16       1 bit x 4      A000, 4 planes of 80-byte    NAME.SV1 .. .SV4
//                                              rows
//   13      320 x 200  256      8 bits x 1     A000, a byte a pixel         NAME.BSV
//
// In every layout the leftmost pixel of a byte is its top bits; in four
// planes, plane k (its own image file) holds bit k of each pixel's colour
// number. The colours are in the PCX header, but for SCREEN 13, whose 256
// follow the picture data at the end of the file; so SCREEN 13's decoding
// ends once its file holds its length, and every other screen's at the end
// of the data. Without --screen, a PCX of 1 bit x 4 planes goes to SCREEN
// 12 and one of 8 bits x 1 plane to SCREEN 13, as graflip has always taken
// them; the other layouts need the screen named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace graflip {

struct ScreenMode {
    int screen;              // BASIC's SCREEN number
    uint8_t bits_per_pixel;  // in each plane, of the PCX picture and of display memory
    uint8_t planes;          // of the PCX picture, and of display memory: an image file each where more than 1
    int16_t width;           // pixels
    int16_t rows;            // the screen's height, and the tallest picture
    int16_t row_bytes;       // one screen row in one image file
    int colours;             // palette entries
    std::span<const std::string_view> image_extensions;  // one per image file, in order
    uint16_t segment;        // where BLOAD puts the image files
    uint8_t banks;           // 1, or 2 where even rows start at 0 and odd ones at bank_bytes
    uint16_t bank_bytes;     // each bank's share of display memory, where there are 2
    bool colour_table_at_end;  // the colours follow the picture data, else in the header
    bool ends_when_full;       // decoding stops once the image file holds its length
    bool taken_by_default;     // a PCX of its layout goes to it without --screen

    size_t image_files() const { return image_extensions.size(); }
    bool planar() const { return planes > 1; }
    // Display memory that one image file covers.
    size_t memory_bytes() const
    {
        return banks > 1 ? static_cast<size_t>(banks) * bank_bytes
                         : static_cast<size_t>(row_bytes) * static_cast<size_t>(rows);
    }
    // Where screen row y starts in an image file's memory.
    size_t row_offset(int y) const
    {
        return static_cast<size_t>(y % banks) * bank_bytes +
               static_cast<size_t>(y / banks) * static_cast<size_t>(row_bytes);
    }
};

inline constexpr std::string_view plane_extensions[] = {".SV1", ".SV2", ".SV3", ".SV4"};
inline constexpr std::string_view one_file_extensions[] = {".BSV"};

inline constexpr uint16_t vga_segment = 0xA000;  // EGA and VGA display memory
inline constexpr uint16_t cga_segment = 0xB800;  // CGA display memory

inline constexpr ScreenMode screen_1{1, 2, 1, 320, 200, 80, 4, one_file_extensions, cga_segment, 2, 0x2000,
                                     false, false, false};
inline constexpr ScreenMode screen_2{2, 1, 1, 640, 200, 80, 2, one_file_extensions, cga_segment, 2, 0x2000,
                                     false, false, false};
inline constexpr ScreenMode screen_7{7, 1, 4, 320, 200, 40, 16, plane_extensions, vga_segment, 1, 0,
                                     false, false, false};
inline constexpr ScreenMode screen_8{8, 1, 4, 640, 200, 80, 16, plane_extensions, vga_segment, 1, 0,
                                     false, false, false};
inline constexpr ScreenMode screen_9{9, 1, 4, 640, 350, 80, 16, plane_extensions, vga_segment, 1, 0,
                                     false, false, false};
inline constexpr ScreenMode screen_11{11, 1, 1, 640, 480, 80, 2, one_file_extensions, vga_segment, 1, 0,
                                      false, false, false};
inline constexpr ScreenMode screen_12{12, 1, 4, 640, 480, 80, 16, plane_extensions, vga_segment, 1, 0,
                                      false, false, true};
inline constexpr ScreenMode screen_13{13, 8, 1, 320, 200, 320, 256, one_file_extensions, vga_segment, 1, 0,
                                      true, true, true};

// Every screen, in the order of their numbers.
inline constexpr const ScreenMode* all_screens[] = {&screen_1, &screen_2,  &screen_7,  &screen_8,
                                                    &screen_9, &screen_11, &screen_12, &screen_13};

// The screen that takes the largest pictures: the header's size tests try
// its limits first (pcx_header.h).
inline constexpr const ScreenMode& largest_screen = screen_12;

// The screen of that number, or nullptr.
const ScreenMode* mode_for_screen(int screen);

// The screen a PCX of these bits a pixel and planes goes to without
// --screen, or nullptr.
const ScreenMode* mode_for_picture(uint8_t bits_per_pixel, uint8_t planes);

// Every screen that shows a PCX of that layout, in the order of their
// numbers.
std::vector<const ScreenMode*> screens_for_picture(uint8_t bits_per_pixel, uint8_t planes);

// The screens taken by default, SCREEN 12 and 13.
std::vector<const ScreenMode*> default_screens();

// The screen whose image files are one (or four planes), load at `segment`
// and show `colours` colours (0: any), the one taken by default first, else
// the one of fewest colours; nullptr where there is none.
const ScreenMode* screen_of_files(bool planar, uint16_t segment, size_t colours);

// The screen of this many palette entries: the one taken by default (16:
// SCREEN 12, 256: SCREEN 13), else the only one (4: SCREEN 1); nullptr
// where there is none, or more than one (2: SCREEN 2 and 11).
const ScreenMode* mode_for_colours(size_t colours);

}  // namespace graflip
