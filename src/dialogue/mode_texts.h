// What the programs say differently for the two kinds of picture, one row
// a screen mode; the rest of what differs is data in format/screen_mode.h.
#pragma once

#include <string_view>

#include "dialogue/example_programs.h"
#include "format/screen_mode.h"
#include "io/names.h"

namespace graflip {

struct ModeTexts {
    const ScreenMode* mode;
    std::string_view option;  // what asks graflip-import and graflip-sprites for the mode
    std::string_view kind;    // the mode's pictures, as the messages name them
    // graflip's, see report.h: the message before the image files, the
    // report (the output base for each "%s"), the image files' size (for
    // the "%u"), and the example program.
    std::string_view building;
    std::string_view report;
    std::string_view file_size;
    ExampleProgram (*example_program)(const Names& names);
};

const ModeTexts& mode_texts(const ScreenMode& mode);

// The mode that an option such as "-16" asks for, or nullptr.
const ScreenMode* mode_for_option(std::string_view option);

}  // namespace graflip
