// Choosing a picture's palette in the VGA's 6-bit colours, and each pixel's
// entry in it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "picture/picture.h"

namespace graflip::picture {

enum class Dither { none, floyd_steinberg, ordered };

struct ColourRequest {
    int colours = 16;               // 16 or 256 entries
    std::optional<Dac> border;      // set when the picture does not fill the screen: entry 0 is what
                                    // the screen shows round it, and should be this colour
    Dither dither = Dither::none;   // used only when the picture's own colours do not fit
    std::vector<Dac> fixed_palette; // when not empty (16 or 256 entries): map to it, choose nothing
    std::vector<Dac> kept = {};     // 6-bit colours that keep entries of their own (kept_entries.h):
                                    // fewer than `colours`, each in fixed_palette where one is given
};

// On a screen of at most this many colours an entry held for the border
// would leave the picture too few: every entry is the picture's, and the
// border takes the nearest.
inline constexpr int border_shares_at_most = 4;

struct ColouredPicture {
    std::vector<Dac> palette;       // exactly request.colours entries, each level 0..63
    std::vector<uint8_t> pixels;    // one entry number per pixel, row by row
    bool exact = false;             // every opaque pixel kept its own 6-bit colour
    bool dithered = false;
    std::string note;               // one line for the report, or empty (e.g. which colour entry 0 took)
};

// Transparent pixels (see picture.h) take entry 0. With colours kept and
// no palette given, the palette is chosen as shared_palette.h chooses one
// for several pictures.
ColouredPicture colour_picture(const Picture& picture, const ColourRequest& request);

// How many different 6-bit colours the opaque pixels have, counting no
// further than `most` + 1 (enough to tell "at most most" from "more").
size_t count_colours(const Picture& picture, size_t most);

}  // namespace graflip::picture
