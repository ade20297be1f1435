// The sprites' pixels as palette entries.
//
// Either the sprites choose their own palette (all of them one, through
// the colour step, picture/colour: few enough 6-bit colours are kept
// exactly),
// or they are mapped to a given one by the colour step, as graflip-import
// maps a picture: a colour that is in it takes its entry (the first, where
// it is there twice), any other the nearest entry as the eye sees it (in
// CIELAB), and a note says how many pixels moved.
// Transparent pixels take entry 0 either way, which is what the sprite
// array wants under its mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "sprites/cells.h"

namespace graflip::sprites {

struct SpriteColours {
    std::vector<Dac> palette;                   // 16 or 256 entries
    std::vector<std::vector<uint8_t>> entries;  // per sprite, row by row
    bool exact = false;                         // every opaque pixel kept its 6-bit colour
    std::string note;                           // for the user, or empty
};

// How many different 6-bit colours the sprites' opaque pixels have,
// counting no further than most + 1.
size_t count_colours(const Cells& cells, size_t most);

// A palette of `colours` entries chosen for the sprites.
SpriteColours own_colours(const Cells& cells, int colours);

// The sprites on `palette`, which is named `name` in the note.
SpriteColours given_colours(const Cells& cells, const std::vector<Dac>& palette, const std::string& name);

}  // namespace graflip::sprites
