// The files a conversion leaves under one output name, and which screen
// they make.
//
//   BASE.SV1 .. BASE.SV4  one plane each, SCREEN 12 (16 colours)
//   BASE.BSV              SCREEN 13 (256 colours)
//   BASE.plt              the palette: 49 bytes (16 colours) or 769 (256)
//
// BASE is the output name cut as graflip cuts it, and each file is looked
// up as graflip looks up its input: the name itself, else a folder entry
// equal to it ignoring ASCII case.
//
// When both kinds are there, two conversions went to the same name; the
// palette file, which every conversion writes, tells the later one: 49
// bytes pick the plane files, 769 the .BSV. Without a palette file the
// .BSV is taken.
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
    const ScreenMode* mode = &screen_12;
    std::vector<std::string> images;  // the four plane files, or the .BSV
    std::string note;                 // one line when both kinds were there
};

// palette_colours: 16, 256, or 0 for no palette file. Fails when there are
// no image files, when a plane file is missing, and when the palette file
// holds the other kind's number of colours.
Choice choose(const Found& found, size_t palette_colours);

}  // namespace graflip::preview
