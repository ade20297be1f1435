// What the programs say differently for the two kinds of picture, one row
// a screen mode; the rest of what differs is data in format/screen_mode.h.
#pragma once

#include <string_view>

#include "format/screen_mode.h"

namespace graflip {

struct ModeTexts {
    const ScreenMode* mode;
    std::string_view option;  // what asks graflip-import and graflip-sprites for the mode
};

const ModeTexts& mode_texts(const ScreenMode& mode);

// The mode that an option such as "-16" asks for, or nullptr.
const ScreenMode* mode_for_option(std::string_view option);

}  // namespace graflip
