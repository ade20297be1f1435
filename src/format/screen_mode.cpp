#include "format/screen_mode.h"

namespace graflip {

const ScreenMode* mode_for_screen(int screen)
{
    for (const ScreenMode* mode : all_screens)
        if (mode->screen == screen) return mode;
    return nullptr;
}

const ScreenMode* mode_for_picture(uint8_t bits_per_pixel, uint8_t planes)
{
    for (const ScreenMode* mode : all_screens)
        if (mode->taken_by_default && mode->bits_per_pixel == bits_per_pixel && mode->planes == planes) return mode;
    return nullptr;
}

std::vector<const ScreenMode*> screens_for_picture(uint8_t bits_per_pixel, uint8_t planes)
{
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* mode : all_screens)
        if (mode->bits_per_pixel == bits_per_pixel && mode->planes == planes) screens.push_back(mode);
    return screens;
}

std::vector<const ScreenMode*> default_screens()
{
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* mode : all_screens)
        if (mode->taken_by_default) screens.push_back(mode);
    return screens;
}

const ScreenMode* screen_of_files(bool planar, uint16_t segment, size_t colours)
{
    const ScreenMode* best = nullptr;
    for (const ScreenMode* mode : all_screens) {
        if (mode->planar() != planar || mode->segment != segment) continue;
        if (colours != 0 && static_cast<size_t>(mode->colours) != colours) continue;
        if (!best || (mode->taken_by_default && !best->taken_by_default) ||
            (!best->taken_by_default && mode->colours < best->colours))
            best = mode;
    }
    return best;
}

const ScreenMode* mode_for_colours(size_t colours)
{
    const ScreenMode* only = nullptr;
    int found = 0;
    for (const ScreenMode* mode : all_screens) {
        if (static_cast<size_t>(mode->colours) != colours) continue;
        if (mode->taken_by_default) return mode;
        only = mode;
        ++found;
    }
    return found == 1 ? only : nullptr;
}

}  // namespace graflip
