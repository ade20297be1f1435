#include "format/screen_mode.h"

namespace graflip {

const ScreenMode* mode_for_picture(uint8_t bits_per_pixel, uint8_t planes)
{
    for (const ScreenMode* mode : {&screen_12, &screen_13})
        if (mode->bits_per_pixel == bits_per_pixel && mode->pcx_planes == planes) return mode;
    return nullptr;
}

const ScreenMode* mode_for_colours(size_t colours)
{
    for (const ScreenMode* mode : {&screen_12, &screen_13})
        if (static_cast<size_t>(mode->colours) == colours) return mode;
    return nullptr;
}

}  // namespace graflip
