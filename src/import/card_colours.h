// --palette=cga and --palette=ega: a picture kept to the colours that a
// CGA or an EGA shows on its screen, so that it looks the same there as on
// a VGA, and graflip's GRAFLIP.BAS sets them with COLOR or PALETTE instead
// of HUEUP (dialogue/mode_texts.h finds such palettes; the colours are
// format/vga_palette.h's):
//
//   --palette=cga  SCREEN 1: colours 1 to 3 one of the two palettes that
//                  COLOR selects, colour 0 the background, any of the 16;
//                  the palette and background of least error
//   --palette=ega  SCREEN 7 and 8: the 16 colours an EGA shows there;
//                  SCREEN 9: the 16 of the EGA's 64 of least error
//
// The CGA's background is chosen for the picture, so a border shows it. On
// an EGA, colour 0 is the card's colour nearest the border where there is
// one, or black where the picture fills the screen but has transparent
// pixels.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "import/options.h"
#include "picture/picture.h"

namespace graflip::import {

struct CardPalette {
    std::vector<Dac> palette;  // the screen's number of entries
    std::string what;          // for the report: "CGA palette 1 on background 9", "EGA colours"
};

// Whether the choice is --palette=cga or --palette=ega.
bool card_choice(PaletteChoice choice);

// Why the choice does not apply to the screen asked for (nullptr when none
// was, and the picture would go to SCREEN 12 or 13), or empty where it does.
std::string card_fault(PaletteChoice choice, const ScreenMode* mode);

// The card's palette for the pictures as they go on the screen (fitted),
// all their colours pooled, each picture weighing the same
// (picture/colour/pooled_cells.h); `border` the colour round them where
// one does not fill the screen.
CardPalette card_palette(PaletteChoice choice, const ScreenMode& mode, std::span<const picture::Picture> pictures,
                         std::optional<Dac> border);

}  // namespace graflip::import
