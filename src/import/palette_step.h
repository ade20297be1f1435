// The palette graflip-import maps its pictures to, all of them the same
// one: a file's (--palette=FILE), the VGA's (--palette=vga), the card's
// chosen for all of them together (--palette=cga, --palette=ega), or one
// chosen for all of them together (picture/colour/shared_palette.h). A
// picture on its own chooses its own as it is coloured, as ever. Colours
// kept must be in a palette given or the card's.
#pragma once

#include <string>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "import/fit.h"
#include "import/options.h"
#include "picture/colour/colour_picture.h"
#include "picture/picture.h"

namespace graflip::import {

struct PaletteStep {
    std::vector<Dac> palette;  // empty: one picture, its own chosen as it is coloured
    std::string tag;           // for each PCX's line: ", VGA palette", or empty
    std::string source;        // for the palette's line: "chosen for them all, ...", "that of BG.plt"
    std::string note;          // which colour entry 0 took, or empty
};

// The request for a picture of `size` on the mode's screen: the border
// where it does not fill it.
picture::ColourRequest colour_request(const Options& options, const ScreenMode& mode, Size size);

// `given`: --palette=FILE's or --palette=vga's entries, else none. Throws
// the Fault of a kept colour the palette lacks.
PaletteStep palette_step(const Options& options, const ScreenMode& mode, const std::vector<picture::Picture>& pictures,
                         std::vector<Dac> given);

}  // namespace graflip::import
