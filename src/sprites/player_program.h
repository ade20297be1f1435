// OUTPUT.BAS for the frames of an animation: a player, for QBasic 1.1,
// QuickBASIC 4.5 and QB64 alike.
//
// Its first lines are the frames' CONST lines, for a game to paste: FRMn,
// the element where frame n's box starts in its array, FRMnM where its
// mask does, FRMnX and FRMnY the box's offset in the frame (with the
// array's name in a comment); then FRMW, FRMH and FRMN, the frame's width
// and height and their number; then PLAYX and PLAYY, where the player puts
// the frame's top left (the middle of the screen), and BACKC, the colour
// it plays over where there is no picture. It sets the screen and its
// colours (dialogue/basic_colours.h), BLOADs the arrays (SPRITES%(), or
// SPRITES1%() and on), draws the background (the picture's bands, each
// BLOADed into BACK%() in turn and PUT at its place, BACK%() then ERASEd;
// or the screen filled with BACKC), fills a table of each frame's array,
// elements, box and delay (RESTORE FrameDelays: DATA ticks, milliseconds),
// and plays the frames in turn, round and round, until a key:
//
//   - each frame drawn at PLAYX, PLAYY: its box's background saved by GET
//     into UNDER%(), then its mask PUT with AND and the frame with OR (or
//     the frame with PSET, where no frame has a mask); before the next,
//     the box saved PUT back with PSET, so that the background shows again;
//   - on a screen of two pages (format/screen_mode.h: SCREEN 7, 8 and 9)
//     all of that on page 1 while page 0 is shown, then PCOPY 1, 0, so
//     that no frame is seen half drawn; on the others, on the one page;
//   - each frame shown for its delay in TIMER ticks, counted from when the
//     one before was due (TIMER goes back to 0 at midnight), INKEY$ read
//     all the while;
//   - with --move the arrow keys (CHR$(0) + "H", "P", "K", "M") move the
//     frames 4 pixels, kept on the screen, and any other key ends it;
//   - with --wait-retrace, WAIT &H3DA, 8 before each PCOPY, or on a screen
//     of one page before the PUTs of each frame.
//
// graflip-preview reads the CONST lines, the DATA lines at FrameDelays
// and the BLOADs into BACK%() back (--animate).
#pragma once

#include <cstddef>
#include <string>

#include "sprites/background.h"
#include "sprites/sprite_program.h"

namespace graflip::sprites {

struct PlayerChoices {
    const BackgroundPicture* picture = nullptr;  // the picture played over, or none:
    size_t colour = 0;                           // the palette entry played over
    bool move = false;
    bool wait_retrace = false;
};

// What the player's arrays take of QBasic's memory, in bytes. Each is one
// $DYNAMIC array, of at most 65534 bytes; together they are in QBasic's
// far heap, BACK%() until the background is drawn, the table and UNDER%()
// from then on.
struct PlayerMemory {
    size_t frames = 0;      // the frames' arrays, every file's
    size_t background = 0;  // BACK%(): the largest band
    size_t table = 0;       // the table of the frames' boxes and delays
    size_t under = 0;       // UNDER%(): the largest box
    size_t most = 0;        // at most at once
};

PlayerMemory player_memory(const ProgramFacts& facts, const PlayerChoices& player);

// The program's text; facts.frames is not empty.
std::string player_program(const ProgramFacts& facts, const PlayerChoices& player);

}  // namespace graflip::sprites
