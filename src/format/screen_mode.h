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
//
// What a screen's card and its programs make of the colours:
//
//   SCREEN  card  at the mode set            without HUEUP, for colours      short
//                                            the card of old shows           option
//   1       CGA   black, the CGA's palette   COLOR: a background of the 16
//                 1 bright                   and one of the CGA's palettes
//   2       CGA   black and white            -
//   7, 8    EGA   the EGA's 16               PALETTE, the EGA's 16
//   9       EGA   the EGA's 16               PALETTE, 16 of the EGA's 64
//   11      VGA   black and white            -
//   12      VGA   the EGA's 16               -                               -16
//   13      VGA   the BIOS's 256             -                               -256
//
// Display pages: QBasic gives SCREEN 7, 8 and 9 a second page where the
// card's memory holds it, each page a stretch of every plane (32, 64 and
// 128 KB in all: a second page needs an EGA of 64, 128 or 256 KB, which
// every VGA has), and the other screens one. graflip-sprites' player draws
// each frame on the second page and copies it to the one shown (PCOPY); on
// a screen of one page it puts back what lay under the last frame instead.
//
// A picture for SCREEN 1, 2 or 11 keeps its header's colours only where
// those its pixels use stay apart (format/pcx_colours.h): a CGA's PCX holds
// settings there. The others take them as they are, as graflip always has.
// A 16-colour picture of SCREEN 7's or 8's size, which SCREEN 12 shows
// small or squashed, was most likely made for it: graflip converts it for
// SCREEN 12 as it always has, and says which --screen would take it.
// SCREEN 9's 640 x 350 is not told of: graflip has always converted such a
// picture for SCREEN 12.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace graflip {

// The card a screen was made for.
enum class Adapter : uint8_t { cga, ega, vga };

constexpr std::string_view adapter_name(Adapter adapter)
{
    switch (adapter) {
    case Adapter::cga: return "CGA";
    case Adapter::ega: return "EGA";
    case Adapter::vga: return "VGA";
    }
    return {};
}

// The colours a screen shows before anything sets them, as its mode set
// leaves them (format/vga_palette.h has their values).
enum class StartColours : uint8_t {
    black_and_white,  // 2
    cga_palette_1,    // 4: black, then light cyan, light magenta and white
    ega_16,           // 16: the EGA's
    vga_256,          // 256: the BIOS's table
};

constexpr int start_colour_count(StartColours start)
{
    switch (start) {
    case StartColours::black_and_white: return 2;
    case StartColours::cga_palette_1: return 4;
    case StartColours::ega_16: return 16;
    case StartColours::vga_256: return 256;
    }
    return 0;
}

// How a program sets a picture's colours without HUEUP, where they are all
// ones the screen's card of old shows, so that the picture looks the same
// on that card as on a VGA (format/vga_palette.h has the colours).
enum class CardColours : uint8_t {
    none,       // only HUEUP sets them
    cga_color,  // COLOR: a background of the 16, and one of the CGA's two palettes for colours 1 to 3
    ega_16,     // PALETTE with the EGA's 16
    ega_64,     // PALETTE with 16 of the EGA's 64
};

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
    uint8_t banks = 1;       // 1, or 2 where even rows start at 0 and odd ones at bank_bytes
    uint16_t bank_bytes = 0;           // each bank's share of display memory, where there are 2
    bool colour_table_at_end = false;  // the colours follow the picture data, else in the header
    bool ends_when_full = false;       // decoding stops once the image file holds its length
    bool taken_by_default = false;     // a PCX of its layout goes to it without --screen
    std::string_view alias = {};       // graflip-import's and graflip-sprites' short option for it, or none
    Adapter adapter;
    StartColours start_colours;
    CardColours card_colours = CardColours::none;
    bool header_colours_checked = false;  // the header's colours stand only where those in use stay apart
    bool size_noted = false;  // a picture of its size and layout, converted without --screen, is told of it
    uint16_t page_plane_bytes = 0;  // a display page's bytes in each plane where QBasic gives a second page, else 0

    constexpr size_t image_files() const { return image_extensions.size(); }
    constexpr bool second_page() const { return page_plane_bytes > 0; }
    // The card's memory, in KB, that two pages take.
    constexpr size_t two_pages_kb() const { return 2 * static_cast<size_t>(page_plane_bytes) * planes / 1024; }
    constexpr bool planar() const { return planes > 1; }
    // Display memory that one image file covers.
    constexpr size_t memory_bytes() const
    {
        return banks > 1 ? static_cast<size_t>(banks) * bank_bytes
                         : static_cast<size_t>(row_bytes) * static_cast<size_t>(rows);
    }
    // Where screen row y starts in an image file's memory.
    constexpr size_t row_offset(int y) const
    {
        return static_cast<size_t>(y % banks) * bank_bytes +
               static_cast<size_t>(y / banks) * static_cast<size_t>(row_bytes);
    }
};

inline constexpr std::string_view plane_extensions[] = {".SV1", ".SV2", ".SV3", ".SV4"};
inline constexpr std::string_view one_file_extensions[] = {".BSV"};

inline constexpr uint16_t vga_segment = 0xA000;  // EGA and VGA display memory
inline constexpr uint16_t cga_segment = 0xB800;  // CGA display memory

inline constexpr ScreenMode screen_1{.screen = 1, .bits_per_pixel = 2, .planes = 1, .width = 320, .rows = 200,
                                     .row_bytes = 80, .colours = 4, .image_extensions = one_file_extensions,
                                     .segment = cga_segment, .banks = 2, .bank_bytes = 0x2000,
                                     .adapter = Adapter::cga, .start_colours = StartColours::cga_palette_1,
                                     .card_colours = CardColours::cga_color, .header_colours_checked = true};
inline constexpr ScreenMode screen_2{.screen = 2, .bits_per_pixel = 1, .planes = 1, .width = 640, .rows = 200,
                                     .row_bytes = 80, .colours = 2, .image_extensions = one_file_extensions,
                                     .segment = cga_segment, .banks = 2, .bank_bytes = 0x2000,
                                     .adapter = Adapter::cga, .start_colours = StartColours::black_and_white,
                                     .header_colours_checked = true};
inline constexpr ScreenMode screen_7{.screen = 7, .bits_per_pixel = 1, .planes = 4, .width = 320, .rows = 200,
                                     .row_bytes = 40, .colours = 16, .image_extensions = plane_extensions,
                                     .segment = vga_segment, .adapter = Adapter::ega,
                                     .start_colours = StartColours::ega_16, .card_colours = CardColours::ega_16,
                                     .size_noted = true, .page_plane_bytes = 0x2000};
inline constexpr ScreenMode screen_8{.screen = 8, .bits_per_pixel = 1, .planes = 4, .width = 640, .rows = 200,
                                     .row_bytes = 80, .colours = 16, .image_extensions = plane_extensions,
                                     .segment = vga_segment, .adapter = Adapter::ega,
                                     .start_colours = StartColours::ega_16, .card_colours = CardColours::ega_16,
                                     .size_noted = true, .page_plane_bytes = 0x4000};
inline constexpr ScreenMode screen_9{.screen = 9, .bits_per_pixel = 1, .planes = 4, .width = 640, .rows = 350,
                                     .row_bytes = 80, .colours = 16, .image_extensions = plane_extensions,
                                     .segment = vga_segment, .adapter = Adapter::ega,
                                     .start_colours = StartColours::ega_16, .card_colours = CardColours::ega_64,
                                     .page_plane_bytes = 0x8000};
inline constexpr ScreenMode screen_11{.screen = 11, .bits_per_pixel = 1, .planes = 1, .width = 640, .rows = 480,
                                      .row_bytes = 80, .colours = 2, .image_extensions = one_file_extensions,
                                      .segment = vga_segment, .adapter = Adapter::vga,
                                      .start_colours = StartColours::black_and_white,
                                      .header_colours_checked = true};
inline constexpr ScreenMode screen_12{.screen = 12, .bits_per_pixel = 1, .planes = 4, .width = 640, .rows = 480,
                                      .row_bytes = 80, .colours = 16, .image_extensions = plane_extensions,
                                      .segment = vga_segment, .taken_by_default = true, .alias = "-16",
                                      .adapter = Adapter::vga, .start_colours = StartColours::ega_16};
inline constexpr ScreenMode screen_13{.screen = 13, .bits_per_pixel = 8, .planes = 1, .width = 320, .rows = 200,
                                      .row_bytes = 320, .colours = 256, .image_extensions = one_file_extensions,
                                      .segment = vga_segment, .colour_table_at_end = true, .ends_when_full = true,
                                      .taken_by_default = true, .alias = "-256", .adapter = Adapter::vga,
                                      .start_colours = StartColours::vga_256};

// Every screen, in the order of their numbers (screen_mode.cpp holds each
// row to the rules of the table as it compiles).
inline constexpr const ScreenMode* all_screens[] = {&screen_1, &screen_2,  &screen_7,  &screen_8,
                                                    &screen_9, &screen_11, &screen_12, &screen_13};

// The screen that takes the largest pictures: the header's size tests try
// its limits first (pcx_header.h).
inline constexpr const ScreenMode& largest_screen = screen_12;

// A 4:3 monitor, which every screen fills, in square pixels: the largest
// screen's, whose pixels are square there. graflip-preview's --aspect=4:3
// shows a screen at this size, and graflip-import keeps a picture's shape
// on it.
inline constexpr int monitor_width = largest_screen.width;
inline constexpr int monitor_height = largest_screen.rows;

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
