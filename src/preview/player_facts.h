// What graflip-sprites' player of frames (sprites/player_program.h) plays,
// read back from its text: the CONST lines of the frames (FRMn = element,
// FRMnM = mask, FRMnX, FRMnY = the box's offset, with "' in SPRITESk%()"
// naming the array; FRMW, FRMH, FRMN), of where it plays them (PLAYX,
// PLAYY) and over which colour (BACKC), its SCREEN statement, the DATA
// lines of the delays after the label FrameDelays (ticks, milliseconds),
// and the files BLOADed into BACK%(), the background's bands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graflip::preview {

inline constexpr size_t no_mask_element = static_cast<size_t>(-1);

struct PlayerFrame {
    size_t file = 0;      // which of the program's arrays, and so of its .BSV files
    size_t element = 0;
    size_t mask = no_mask_element;
    int x = 0, y = 0;     // the box's offset in the frame
    int ms = 0;           // its delay
};

struct PlayerFacts {
    int screen = 0;
    int width = 0, height = 0;         // a frame's
    int play_x = 0, play_y = 0;        // where the frame's top left is drawn
    std::optional<int> colour;         // the colour played over, where there is no picture
    std::vector<std::string> background;  // the picture's band files, as the program names them
    std::vector<PlayerFrame> frames;
};

// The player's facts, or nothing, with why, where the text is no player
// of frames as graflip-sprites writes one (a program of sprites among
// them).
std::optional<PlayerFacts> read_player(std::string_view text, std::string& why);

}  // namespace graflip::preview
