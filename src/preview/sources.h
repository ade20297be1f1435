// The files a conversion leaves under one output name, and which screen
// they make.
//
//   BASE.SV1 .. BASE.SV4  one plane each: SCREEN 7, 8, 9 or 12 (16 colours)
//   BASE.BSV              SCREEN 13 (256 colours) or 11 (2) where it loads
//                         at A000, SCREEN 1 (4) or 2 (2) where at B800
//   BASE.plt              the palette: 7, 13, 49 or 769 bytes, for 2, 4,
//                         16 or 256 colours
//
// BASE is the output name cut as graflip cuts it, and each file is looked
// up as graflip looks up its input: the name itself, else a folder entry
// equal to it ignoring ASCII case.
//
// Without a screen asked for, the files and the palette tell it: plane
// files are SCREEN 12; a .BSV at B800 is SCREEN 1 with a palette of 4
// colours, else 2; one at A000 is SCREEN 11 with a palette of 2 colours,
// else 13. Where the files could be another screen's too (plane files
// whose length fits SCREEN 7, 8 or 9, a .BSV at A000 with no palette), a
// note says which --screen shows them so. When both kinds are there, two
// conversions went to the same name; the palette file, which every
// conversion writes, tells the later one: 16 colours pick the plane files,
// any other number the .BSV. Without a palette file the .BSV is taken.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "format/screen_mode.h"

namespace graflip::preview {

struct Found {
    std::string base;
    std::string bsv;
    bool has_bsv = false;
    std::array<std::string, 4> planes;
    std::array<bool, 4> has_plane{};
    std::string palette;
    bool has_palette = false;
};

Found find_files(const std::string& base);

struct Choice {
    const ScreenMode* mode = nullptr;
    std::vector<std::string> images;  // the four plane files, or the .BSV
    std::string note;                 // one line where the files could be more than one screen's
};

// palette_colours: 2, 4, 16, 256, or 0 for no palette file; asked: the
// screen asked for, or nullptr. Fails when there are no image files for
// the screen, when a plane file is missing, and when the palette file
// holds another number of colours than the screen shows.
Choice choose(const Found& found, size_t palette_colours, const ScreenMode* asked);

}  // namespace graflip::preview
