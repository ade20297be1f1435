// OUTPUT.BAS: the example QBasic program for a sprite set.
//
// Its first lines are CONST lines that a game can paste: SPRn, the element
// where sprite n starts in its array, and SPRnM where its mask does, with
// the array's name in a comment; then SPRW, SPRH and SPRN, the sprites'
// width, height and number. It runs in QBasic 1.1, QuickBASIC 4.5 and
// QB64. It sets the screen the arrays are for, loads the palette file
// itself (dialogue/basic_colours.h; or, where the colours are all ones the
// screen's card of old shows, sets them with COLOR or PALETTE, as graflip's
// example programs do: dialogue/mode_texts.h), DIMs one INTEGER array for
// each .BSV file (SPRITES%(), or SPRITES1%() and on for several), BLOADs
// each after DEF SEG = VARSEG of its array, and PUTs every sprite, with its
// mask where it has one, in a grid over stripes of the palette's colours,
// a screenful at a time, a key for the next.
//
// The files are named as they are in the program's own folder, without
// the folder OUTPUT put them in: the program is beside them and is run
// there. '$DYNAMIC puts the arrays in the far heap, where each may take
// 64 KB, rather than among the program's variables. Lines end in CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/sprite_program_mark.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "sprites/basic_lines.h"
#include "sprites/frame_facts.h"
#include "sprites/sprite_files.h"

namespace graflip::sprites {

// The line that marks the program as graflip-sprites' (dialogue/sprite_program_mark.h).
using graflip::sprite_program_mark;

struct ProgramFacts {
    const ScreenMode* mode = nullptr;
    std::string sheet;                     // the sheet's name, for a comment
    std::string program;                   // these three without a folder
    std::string palette;
    std::vector<std::string> array_files;
    int width = 0;                         // of every sprite
    int height = 0;
    size_t sprite_bytes = 0;               // one sprite's array, and its mask's (0: none)
    size_t mask_bytes = 0;
    std::vector<Dac> colours;              // the palette
    const SpriteFiles* files = nullptr;
    std::vector<FrameFacts> frames;        // an animation's frames, each a sprite of its own box; empty for sprites
};

// The program's text.
std::string sprite_program(const ProgramFacts& facts);

// The array that holds the sprites of file `file` of `files`.
std::string array_name(size_t file, size_t files);

// The comment lines, for the sprites' program and the player alike, that
// name the other screens the arrays serve as they are and say how the
// program sets `colours` ("the colours", "the sprites' colours").
void screens_and_colours_comments(Writer& w, const ProgramFacts& f, std::string_view colours);

}  // namespace graflip::sprites
