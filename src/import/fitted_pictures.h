// The pictures read and fitted to their screen (fit.h, scale.h). The
// screen is the one asked for, the given palette's, or else the one the
// pictures' colours take, counted together with the kept ones
// (dialogue/mode_choice.h). A picture read while the screen is not yet
// known is held as it was read; once the colours so far are more than
// SCREEN 12 shows, the screen is 13 whatever follows, and each picture is
// fitted as soon as it is read, so that at most one is held whole.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "import/fit.h"
#include "import/options.h"
#include "picture/picture.h"

namespace graflip::import {

struct FittedPictures {
    const ScreenMode* mode = nullptr;
    std::vector<picture::Picture> pictures;  // in the order of the inputs, each fitted
    std::vector<Size> original;              // each picture's size as read
};

// Throws the Fault of a picture that cannot be read, or is larger than
// the screen with --no-scale. `note` is told why the screen was taken,
// as soon as it is.
FittedPictures fit_pictures(std::span<const std::string_view> inputs, const Options& options,
                            const std::vector<Dac>& given, const std::function<void(std::string)>& note);

}  // namespace graflip::import
