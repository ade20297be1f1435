// The sprites' pixels as palette entries.
//
// Either the sprites choose their own palette (all of them one, through
// the colour step, picture/colour: few enough 6-bit colours are kept
// exactly; the sprites of several sheets on one palette chosen for them
// all, each sheet weighing the same, picture/colour/shared_palette.h),
// or they are mapped to a given one by the colour step, as graflip-import
// maps a picture: a colour that is in it takes its entry (the first, where
// it is there twice), any other the nearest entry as the eye sees it (in
// CIELAB), and a note says how many pixels moved.
// Transparent pixels take entry 0 either way, which is what the sprite
// array wants under its mask. Kept colours (--keep) take entries of their
// own either way, which no other colour takes
// (picture/colour/kept_entries.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "sprites/cells.h"

namespace graflip::sprites {

struct SpriteColours {
    std::vector<Dac> palette;                   // the screen's 2, 4, 16 or 256 entries
    std::vector<std::vector<uint8_t>> entries;  // per sprite, row by row
    bool exact = false;                         // every opaque pixel kept its 6-bit colour
    std::string note;                           // for the user, or empty
};

// How many different 6-bit colours the sprites' opaque pixels and the
// kept colours have together, counting no further than most + 1.
size_t count_colours(const Cells& cells, size_t most, std::span<const Dac> kept);

// A palette of `colours` entries chosen for the sprites; `sheets`: how
// many of them each sheet gave, in order.
SpriteColours own_colours(const Cells& cells, int colours, std::span<const size_t> sheets, std::span<const Dac> kept);

// The sprites on `palette`, which is named `name` in the note, and holds
// the kept colours.
SpriteColours given_colours(const Cells& cells, const std::vector<Dac>& palette, const std::string& name,
                            std::span<const Dac> kept);

}  // namespace graflip::sprites
