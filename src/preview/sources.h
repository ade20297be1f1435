// The files a conversion leaves under one output name, and which screen
// they make.
//
//   BASE.SV1 .. BASE.SV4  one plane each: SCREEN 7, 8, 9 or 12 (16 colours)
//   BASE.BSV              SCREEN 13 (256 colours) or 11 (2) where it loads
//                         at A000, SCREEN 1 (4) or 2 (2) where at B800
//   BASE.PU1 ..           PUT arrays (graflip --put), as many as follow one
//                         another from 1: any screen
//   BASE.plt              the palette: 7, 13, 49 or 769 bytes, for 2, 4,
//                         16 or 256 colours
//   BASE.BSV, or BASE1.BSV ..  graflip-sprites' arrays, where BASE.BAS holds
//                         its program's mark (or --sprites says so; the
//                         name cut to 7 characters before the digit)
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
//
// PUT arrays are shown where neither a .BSV nor BASE.SV1 is there (a note
// says so where they are); their screen is the first, among those of
// their segment and the palette's colours, on which they stand as graflip
// places them (centred down the screen, placed_as_graflip_places), else
// the first that takes them at all, in the order above: the one taken by
// default, then the one of fewest colours. A sprite set's screen is the
// first of the palette's colours whose arrays the files hold, of any where
// there is no palette; where the mark's files hold no set, they are shown
// as a screen, and a note says why.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "preview/put_screen.h"
#include "preview/sprite_sheet.h"

namespace graflip::preview {

struct Found {
    std::string base;
    std::string bsv;
    bool has_bsv = false;
    std::array<std::string, 4> planes;
    std::array<bool, 4> has_plane{};
    std::string palette;
    bool has_palette = false;
    std::vector<std::string> put_arrays;    // BASE.PU1 on
    std::string program;                    // BASE.BAS
    bool sprites_program = false;           // it holds graflip-sprites' mark
    std::vector<std::string> sprite_files;  // BASE.BSV, else BASE1.BSV on
};

Found find_files(const std::string& base);

// What is shown: the screen's memory that image files fill, PUT arrays,
// or a sheet of sprites.
enum class Shown { memory, put_arrays, sprites };

struct Choice {
    const ScreenMode* mode = nullptr;
    Shown shown = Shown::memory;
    std::vector<std::string> images;     // the four plane files or the .BSV; the PUT arrays; the sprites' files
    std::vector<std::string> notes;      // where the files could be more than one screen's, or another kind's
    std::vector<PutArray> put_arrays;    // read, for Shown::put_arrays
    std::optional<SpriteSet> sprites;    // read, for Shown::sprites
};

// palette_colours: 2, 4, 16, 256, or 0 for no palette file; asked: the
// screen asked for, or nullptr; sprites: --sprites. Fails when there are
// no image files for the screen, when a plane file is missing, when the
// PUT arrays or sprites are none of the screen's, and when the palette
// file holds another number of colours than the screen shows.
Choice choose(const Found& found, size_t palette_colours, const ScreenMode* asked, bool sprites);

}  // namespace graflip::preview
