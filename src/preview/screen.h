// The screen's pixels, as colour numbers, built from display memory (see
// format/screen_mode.h): each row where the mode's banks put it, each
// byte's leftmost pixel in its top bits, and with four planes plane k
// giving bit k of each pixel's colour number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/screen_mode.h"

namespace graflip::preview {

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colour;  // colour number of each pixel, row by row
};

// memory: one for each image file of the mode, each mode.memory_bytes()
// long.
Screen render_screen(const ScreenMode& mode, const std::vector<std::vector<uint8_t>>& memory);

// The screen as a 4:3 monitor shows it: monitor_width x monitor_height
// square pixels (640 x 480, format/screen_mode.h), each of the screen's
// pixels as many of them as it covers there.
Screen as_on_monitor(const Screen& screen);
// A picture of the mode's pixels of any size (a sheet of sprites) as the
// monitor shows it: each of its pixels as many square pixels as one of the
// screen's covers there.
Screen as_on_monitor(const Screen& picture, const ScreenMode& mode);

}  // namespace graflip::preview
