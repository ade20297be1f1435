// The screen that graflip's PUT arrays put up (graflip --put, format/
// put_bands.h): each band BLOADed into an array and PUT with PSET at the
// place its header gives, on a screen of colour 0, as the example program
// draws them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/put_bands.h"
#include "format/screen_mode.h"
#include "preview/screen.h"

namespace graflip::preview {

struct PutArray {
    ScreenPlace at;             // where PUT draws its top-left pixel
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;  // the array, its two words first
};

// The bands in the files as the mode's arrays, in order, or nothing, with
// why, where one is none of the mode's (its segment, its size) or would be
// drawn past the screen's edge. Fails where a file cannot be read or is no
// whole BSAVE file.
std::optional<std::vector<PutArray>> read_put_arrays(const ScreenMode& mode, const std::vector<std::string>& files,
                                                     std::string& why);

// Whether the bands stand as graflip --put places them on the mode's
// screen: of one width, at one x, each below the one before, all of them
// centred down the screen.
bool placed_as_graflip_places(const ScreenMode& mode, const std::vector<PutArray>& bands);

// The screen the bands draw.
Screen put_screen(const ScreenMode& mode, const std::vector<PutArray>& bands);

}  // namespace graflip::preview
