/*
 * Settles the palette before any picture is coloured. The choice in Options picks one branch,
 * which fills the entries and the wording for the report; kept colours are checked against a
 * palette that is already fixed, but passed on in the request where one is still to be chosen.
 */
#include "import/palette_step.h"

#include <optional>
#include <utility>

#include "dialogue/kept_colours.h"
#include "import/card_colours.h"
#include "picture/colour/shared_palette.h"

namespace graflip::import {

using picture::ColourRequest;
using picture::Picture;

ColourRequest colour_request(const Options& options, const ScreenMode& mode, Size size)
{
    ColourRequest request;
    request.colours = mode.colours;
    // A picture that covers the whole screen leaves the border unset; one row or column less sets
    // it.
    if (!(size == Size{mode.width, mode.rows})) request.border = options.border;
    request.dither = options.dither;
    request.kept = options.kept;
    return request;
}

PaletteStep palette_step(const Options& options, const ScreenMode& mode, const std::vector<Picture>& pictures,
                         std::vector<Dac> given)
{
    // The border, where any picture is smaller than the screen.
    std::optional<Dac> border;
    // One picture that does not fill the screen is enough for the border to count for the shared
    // palette.
    for (const Picture& p : pictures)
        if (colour_request(options, mode, {p.width, p.height}).border) border = options.border;
    PaletteStep step;
    if (card_choice(options.palette)) {
        const CardPalette card = card_palette(options.palette, mode, pictures, border);
        step.palette = card.palette;
        step.tag = ", " + card.what;
        step.source = card.what;
        check_kept_in(options.kept, step.palette, "the " + card.what + " chosen", Subject::arguments);
    } else if (options.palette == PaletteChoice::vga) {
        step.palette = std::move(given);
        step.tag = ", VGA palette";
        step.source = "the VGA's";
        check_kept_in(options.kept, step.palette, "the VGA's palette", Subject::arguments);
    } else if (options.palette == PaletteChoice::file) {
        step.palette = std::move(given);
        step.tag = ", palette of " + options.palette_file;
        step.source = "that of " + options.palette_file;
        // A colour missing here is a fault of the palette file, not of the arguments as in the
        // branches above.
        check_kept_in(options.kept, step.palette, options.palette_file, Subject::palette);
    } else if (pictures.size() > 1) {
        // The full screen's size leaves the border unset here; the next line sets it from the
        // whole set.
        ColourRequest request = colour_request(options, mode, {mode.width, mode.rows});
        request.border = border;
        picture::SharedPalette shared = picture::shared_palette(pictures, request);
        step.palette = std::move(shared.palette);
        step.note = std::move(shared.note);
        step.source = "chosen for them all, each picture weighing the same";
    } else {
        // The palette stays empty, so there is nothing yet to check the kept colours against.
        step.source = "chosen for it";
    }
    return step;
}

}  // namespace graflip::import
