// What graflip-preview shows of graflip-sprites' player of frames: where
// OUTPUT.BAS is one (preview/player_facts.h), its frames from OUTPUT.BSV
// (or OUTPUT1.BSV on) as a strip, or with --animate its first loop as an
// animated PNG (apng_writer.h): over its background, a picture's bands
// (the files it BLOADs into BACK%(), beside it, each PUT where its header
// says) or a colour, each frame at its place for its delay, in hundredths
// of a second, the nearest to its milliseconds and at least one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "preview/frames.h"
#include "preview/player_facts.h"
#include "preview/screen.h"
#include "preview/sources.h"

namespace graflip::preview {

struct Player {
    const ScreenMode* mode = nullptr;
    PlayerFacts facts;
    std::vector<Frame> frames;
    Screen background;
    std::vector<std::string> files;  // the frames' .BSV files and the background's bands
};

// The player beside the files, for the screen asked or the one its SCREEN
// statement sets; nothing where OUTPUT.BAS is no player of graflip-sprites'
// frames (`why` says why). Fails where its files are missing or hold no
// frames of the screen, or the palette file holds another number of
// colours than the screen shows (palette_colours 0: none).
std::optional<Player> read_player_files(const Found& found, size_t palette_colours, const ScreenMode* asked,
                                        std::string& why);

// The frames' delays, in hundredths of a second.
std::vector<uint16_t> delays_in_hundredths(const std::vector<Frame>& frames);

}  // namespace graflip::preview
