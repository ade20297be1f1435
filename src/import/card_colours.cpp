/*
 * Turns a cga or ega palette choice into colours the card can show, and words the refusal where
 * the choice does not fit the screen. card_palette pools the pictures' colours into cells, then
 * either scores whole ready-made CGA palettes against them or picks EGA colours out of a candidate
 * list. It does not test the choice against the mode itself, so card_fault has to have come back
 * empty first.
 */
#include "import/card_colours.h"

#include <algorithm>

#include "dialogue/mode_texts.h"
#include "format/vga_palette.h"
#include "picture/colour/fixed_colours.h"
#include "picture/colour/lab.h"
#include "picture/colour/nearest.h"
#include "picture/colour/pooled_cells.h"

namespace graflip::import {

namespace {

using picture::Picture;

// Whether the card's colours are what the screen's GRAFLIP.BAS sets.
bool applies(PaletteChoice choice, const ScreenMode& mode)
{
    // Any choice but cga is taken as ega here, so callers test card_choice first.
    if (choice == PaletteChoice::cga) return mode.card_colours == CardColours::cga_color;
    return mode.card_colours == CardColours::ega_16 || mode.card_colours == CardColours::ega_64;
}

std::string option_text(PaletteChoice choice)
{
    return choice == PaletteChoice::cga ? "--palette=cga" : "--palette=ega";
}

// The CGA's: each of COLOR's palettes on each of the 16 backgrounds.
CardPalette cga_palette(const picture::CubeCells& cells)
{
    // The order matters: backgrounds vary fastest, so an index is palette x 16 + background, which
    // the text below takes apart again.
    std::vector<std::vector<Dac>> palettes;
    for (const auto& numbers : cga_palettes)
        for (const Dac& background : vga_palette_16) {
            std::vector<Dac> p{background};
            for (const int n : numbers) p.push_back(vga_palette_16[static_cast<size_t>(n)]);
            palettes.push_back(p);
        }
    const size_t best = picture::least_error_palette(cells, palettes);
    const size_t backgrounds = vga_palette_16.size();
    // With 16 backgrounds, best 25 gives 25 / 16 = palette 1 and 25 % 16 = background 9.
    return {palettes[best], "CGA palette " + std::to_string(best / backgrounds) + " on background " +
                                std::to_string(best % backgrounds)};
}

// The EGA's: 16 of its 16 or 64.
CardPalette ega_palette(const ScreenMode& mode, const picture::CubeCells& cells, std::optional<Dac> border)
{
    std::vector<Dac> candidates;
    if (mode.card_colours == CardColours::ega_64)
        for (int n = 0; n < 64; ++n) candidates.push_back(ega_64_colour(n));
    else
        candidates.assign(vga_palette_16.begin(), vga_palette_16.end());

    std::optional<Dac> zero = border;
    // A border wins over transparency; with neither, zero stays empty and no colour is asked for
    // in advance.
    if (!zero && cells.any_transparent) zero = Dac{0, 0, 0};
    if (zero) {
        const picture::NearestEntry nearest(picture::lab_of_palette(candidates));
        // The border may be a colour the card lacks, so it is replaced by the candidate nearest in
        // Lab.
        zero = candidates[static_cast<size_t>(nearest.find(picture::lab_of_dac(*zero)))];
    }
    return {picture::choose_colours(cells, candidates, static_cast<size_t>(mode.colours), zero), "EGA colours"};
}

}  // namespace

bool card_choice(PaletteChoice choice)
{
    return choice == PaletteChoice::cga || choice == PaletteChoice::ega;
}

std::string card_fault(PaletteChoice choice, const ScreenMode* mode)
{
    if (!card_choice(choice) || (mode && applies(choice, *mode))) return {};
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* s : all_screens)
        if (applies(choice, *s)) screens.push_back(s);
    std::string why = option_text(choice) + " is for SCREEN " + screen_numbers(screens, " and ") + " only";
    // A sole fitting screen is named outright; several leave N to the user.
    if (!mode) return why + ": give " + (screens.size() == 1 ? screen_option_text(*screens[0]) : "--screen=N");
    return why + ", not SCREEN " + std::to_string(mode->screen);
}

CardPalette card_palette(PaletteChoice choice, const ScreenMode& mode, std::span<const Picture> pictures,
                         std::optional<Dac> border)
{
    const picture::CubeCells cells = picture::pooled_cells(pictures);
    return choice == PaletteChoice::cga ? cga_palette(cells) : ega_palette(mode, cells, border);
}

}  // namespace graflip::import
