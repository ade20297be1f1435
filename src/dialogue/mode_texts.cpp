#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

// The reports name the mode's whole screen (640 X 480, 320 X 200)
// whatever the picture's size: that is the screen the files fill.
constexpr ModeTexts rows[] = {
    {&screen_12, "-16", "16-colour", "\nBuilding BSAVE files\n",
     "\nCreated 640 X 480 image with 16 colors.\n"
     " Files titled %s.SV1, %s.SV2, %s.SV3 & %s.SV4\n"
     "Palette info in %s.PLT.\n\n"
     "Load in SCREEN 12 mode. All four files need to be BLOADed.\n\n",
     "%u Bytes written to each image file.\n", example_program_12},
    {&screen_13, "-256", "256-colour", "\nBuilding BSAVE file\n",
     "\nCreated 320 X 200 image with 256 colors. File titled %s.BSV\n"
     "Palette info in %s.PLT\nLoad in SCREEN 13 mode.\n\n",
     "%u Bytes written to image file.\n", example_program_13},
};

}  // namespace

const ModeTexts& mode_texts(const ScreenMode& mode)
{
    for (const ModeTexts& row : rows)
        if (row.mode->screen == mode.screen) return row;
    return rows[0];
}

const ScreenMode* mode_for_option(std::string_view option)
{
    for (const ModeTexts& row : rows)
        if (row.option == option) return row.mode;
    return nullptr;
}

}  // namespace graflip
