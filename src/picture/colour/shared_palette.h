// One palette for several pictures that a program shows together (a
// background, its sprites, a frame), chosen for all their colours pooled,
// each picture weighing the same (pooled_cells.h); each picture is then
// mapped to it as to a given palette (colour_picture.h).
//
// Entry 0 is held as for one picture: for the border where there is one
// (request.border: where any of the pictures is smaller than the screen),
// else for black where any has transparent pixels; on a screen of at most
// border_shares_at_most colours every entry is the pictures' and the
// border takes the nearest. The kept colours come next, each in an entry of
// its own (one that entry 0 holds too has one besides it), and the pixels
// of kept colours are left out of the choice of the other entries, which
// never take a kept colour themselves. Colours few enough for the entries
// left are kept exactly; entries left over are black.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/colour_picture.h"
#include "picture/picture.h"

namespace graflip::picture {

struct SharedPalette {
    std::vector<Dac> palette;  // request.colours entries
    std::string note;          // one line for the report (which colour entry 0 took), or empty
};

// The palette for request.colours, request.border and request.kept (its
// fixed palette and dithering are not looked at). Fewer kept colours than
// entries, or a Fault of the program.
SharedPalette shared_palette(std::span<const Picture> pictures, const ColourRequest& request);

}  // namespace graflip::picture
