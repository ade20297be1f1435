// The picture that the player of an animation draws its frames over:
// --background=NAME, the output name of a graflip --put conversion, whose
// PUT arrays NAME.PU1, NAME.PU2, ... (format/put_bands.h) the player
// BLOADs and PUTs at the places their headers give, and whose palette file
// NAME.plt is then the frames' palette too.
//
// The bands are a picture of the screen where they are what graflip --put
// writes for it there: every one loads at the screen's segment and holds
// an array of the screen's layout (its length the size its two words
// give), all of one width, stacked from the first down at the places
// format/put_bands.h splits a picture of their rows into, centred down the
// screen; and NAME.plt holds as many colours as the screen shows. The files
// are found whatever the case of their names, and named in the program as
// they are on disk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip::sprites {

struct BackgroundBand {
    std::string file;  // as found: NAME's folder in front
    int x = 0;         // where PUT puts its top-left pixel
    int y = 0;
    int width = 0;
    int height = 0;
    size_t bytes = 0;  // the array's, padding included
};

struct BackgroundPicture {
    std::string name;          // as given
    const ScreenMode* mode = nullptr;
    std::string palette_file;  // NAME.plt, as found
    std::vector<Dac> palette;
    std::vector<BackgroundBand> bands;
};

// The picture under `name` for the screen asked for, or, for none, for the
// first screen of its palette's colours (the one taken by default first)
// on which it is one. Throws a Fault, of one line, where a file is
// missing or cannot be read, or the bands are no picture of the screen or
// its palette another number of colours.
BackgroundPicture read_background(const std::string& name, const ScreenMode* asked);

}  // namespace graflip::sprites
