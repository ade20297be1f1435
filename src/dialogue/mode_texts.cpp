/*
 * Words the messages that depend on the screen and works out the BASIC lines that set colours
 * without a palette loader. Most functions only choose between texts by the mode's fields,
 * planar() parting four files from one. own_colour_lines does more: it matches the palette against
 * what the mode's card can show and answers either complete lines or none, which callers use as
 * their test.
 */
#include "dialogue/mode_texts.h"

#include "format/vga_palette.h"

namespace graflip {

namespace {

// "640 X 480 image with 16 colors", as the reports have always put it.
std::string image_of(const ScreenMode& mode)
{
    return std::to_string(mode.width) + " X " + std::to_string(mode.rows) + " image with " +
           std::to_string(mode.colours) + " colors";
}

}  // namespace

std::string picture_kind(const ScreenMode& mode)
{
    return std::to_string(mode.colours) + "-colour";
}

// The reports name the mode's whole screen (640 X 480, 320 X 200)
// whatever the picture's size: that is the screen the files fill.
std::string building_text(const ScreenMode& mode)
{
    return mode.planar() ? "\nBuilding BSAVE files\n" : "\nBuilding BSAVE file\n";
}

std::string report_text(const ScreenMode& mode)
{
    const std::string screen = std::to_string(mode.screen);
    // The "%s" stay in the text for the caller to fill, and their number differs: five for plane
    // files, two for a single file.
    if (mode.planar())
        return "\nCreated " + image_of(mode) +
               ".\n Files titled %s.SV1, %s.SV2, %s.SV3 & %s.SV4\nPalette info in %s.PLT.\n\nLoad in SCREEN " +
               screen + " mode. All four files need to be BLOADed.\n\n";
    return "\nCreated " + image_of(mode) + ". File titled %s.BSV\nPalette info in %s.PLT\nLoad in SCREEN " + screen +
           " mode.\n\n";
}

std::string image_text(const ScreenMode& mode)
{
    return image_of(mode);
}

std::string file_size_text(const ScreenMode& mode)
{
    return mode.planar() ? "%u Bytes written to each image file.\n" : "%u Bytes written to image file.\n";
}

std::vector<std::string> own_colour_lines(const ScreenMode& mode, std::span<const Dac> palette)
{
    const CardColours card = mode.card_colours;
    // The size test also guards the reads below, which take entries 0 to 3 of a CGA palette
    // without looking again.
    if (card == CardColours::none || palette.size() != static_cast<size_t>(mode.colours)) return {};
    if (card == CardColours::cga_color) {
        // On a CGA only entry 0 is free to be any of 16 colours; entries 1 to 3 must match one of
        // the fixed palettes as a whole and in order.
        const int background = ega_16_number(palette[0]);
        if (background < 0) return {};
        for (size_t p = 0; p < cga_palettes.size(); ++p) {
            bool same = true;
            for (size_t i = 0; i < 3; ++i)
                same = same && palette[i + 1] == vga_palette_16[static_cast<size_t>(cga_palettes[p][i])];
            // Background 1 with the first palette gives "COLOR 1, 0".
            if (same)
                return {"COLOR " + std::to_string(background) + ", " + std::to_string(p) +
                        "                  ' Background and CGA palette"};
        }
        return {};
    }
    std::string data = "DATA ";
    for (size_t i = 0; i < palette.size(); ++i) {
        const int n = card == CardColours::ega_16 ? ega_16_number(palette[i]) : ega_64_number(palette[i]);
        // One colour the card lacks drops the whole result, so a program never sets part of a
        // palette this way.
        if (n < 0) return {};
        data += (i > 0 ? ", " : "") + std::to_string(n);
    }
    // The loop reads exactly 16 numbers, so this branch counts on modes of 16 colours; with fewer,
    // READ would run out of DATA.
    return {"FOR i% = 0 TO 15: READ c%: PALETTE i%, c%: NEXT i% 'The colours, as an EGA shows them", data};
}

std::string_view card_palette_name(CardColours card)
{
    switch (card) {
    case CardColours::none: return {};
    case CardColours::cga_color: return "cga";
    case CardColours::ega_16:
    case CardColours::ega_64: return "ega";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new one is not handled.
    return {};
}

std::string_view card_colours_label(CardColours card)
{
    switch (card) {
    case CardColours::none: return {};
    case CardColours::cga_color: return "The CGA's own: a COLOR palette and background (no palette loader needed)";
    case CardColours::ega_16: return "The EGA's own 16, set with PALETTE (no palette loader needed)";
    case CardColours::ega_64: return "The EGA's own: 16 of its 64, set with PALETTE (no palette loader needed)";
    }
    return {};
}

std::string screen_option_text(const ScreenMode& mode)
{
    return mode.alias.empty() ? "--screen=" + std::to_string(mode.screen) : std::string(mode.alias);
}

std::string screen_numbers(std::span<const ScreenMode* const> screens, std::string_view last)
{
    std::string s;
    for (size_t i = 0; i < screens.size(); ++i) {
        // `last` stands only before the final number: three screens give "1, 2 or 11", two give "2
        // or 11", and a single one has no separator.
        if (i > 0) s += i + 1 == screens.size() ? std::string(last) : ", ";
        s += std::to_string(screens[i]->screen);
    }
    return s;
}

}  // namespace graflip
