// The frames of graflip-sprites' player (preview/player_facts.h) read
// from its .BSV files at the elements its CONST lines give, each a box of
// the frame with its offset, and what the player shows of them:
//
//   - a strip: left to right, sheet_gap pixels apart and from the edges,
//     each box at its offset in a cell that holds every box at its own
//     (the boxes' union), drawn through its mask on colour 0, as the sheet
//     of sprites is (sprite_sheet.h);
//   - its first loop: for each frame, the background with the frame
//     drawn at PLAYX, PLAYY, its box at its offset, through its mask (the
//     screen's bits AND the mask's, OR the frame's, as PUT draws them):
//     the box before it is put back first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "preview/player_facts.h"
#include "preview/screen.h"

namespace graflip::preview {

struct Frame {
    int x = 0, y = 0;            // the box's offset in the frame
    int width = 0, height = 0;   // the box's
    std::vector<uint8_t> colour;  // its colour numbers, row by row
    std::vector<uint8_t> mask;    // the mask's, or empty for none
    int ms = 0;
};

// The player's frames in `files` (its .BSV files, in order) as the mode's
// arrays. Fails, naming the file, where an element holds no array of the
// mode, a mask is not of its frame's size, or a box does not lie within
// the frame, or the frame within the screen where the player draws it.
std::vector<Frame> read_frames(const ScreenMode& mode, const PlayerFacts& player, const std::vector<std::string>& files);

Screen frame_strip(const std::vector<Frame>& frames);

// The screen of the first loop while the frame shows: the background, the
// frame drawn at its place.
Screen played(const PlayerFacts& player, const Screen& background, const Frame& frame);

}  // namespace graflip::preview
