#include <algorithm>
#include <string>

#include "dialogue/basic_colours.h"
#include "dialogue/example_programs.h"
#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

std::string number(long n)
{
    return std::to_string(n);
}

// `text` and, from column 41 on, a comment.
std::string with_comment(std::string text, std::string_view comment)
{
    text.resize(std::max<size_t>(text.size() + 1, 40), ' ');
    return text + "' " + std::string(comment);
}

// "NAME.PU1", or "NAME.PU1 to NAME.PU3".
std::string band_files(const PutBands& bands)
{
    const std::string first = bands.bands.front().file;
    return bands.bands.size() == 1 ? first : first + " to " + bands.bands.back().file;
}

}  // namespace

ExampleProgram example_program_put(const ScreenMode& mode, const Names& names, const PutBands& bands,
                                   std::span<const Dac> palette)
{
    const size_t count = bands.bands.size();
    const std::string screen = "SCREEN " + number(mode.screen);
    const bool own = !own_colour_lines(mode, palette).empty();
    ExampleProgram p{{
        "' " + std::string(example_program_name) + ": " + names.input + " on " + screen + ", " +
            number(mode.width) + " X " + number(mode.rows) + " with " + number(mode.colours) + " colors,",
        "' made with GRAFLIP for QBasic 1.1, QuickBASIC 4.5 and QB64.",
        "' The picture is in " + (count == 1 ? std::string("one PUT array") : number(static_cast<long>(count)) +
                                                                                   " PUT arrays, bands of whole rows") +
            ", " + band_files(bands) + ":",
        std::string(count == 1 ? "' it is BLOADed into an array and PUT at its place."
                               : "' each is BLOADed into one array in turn and PUT at its place."),
        own ? "' Its colours are all ones the " + std::string(adapter_name(mode.adapter)) +
                  " shows, set with " + (mode.card_colours == CardColours::cga_color ? "COLOR" : "PALETTE") +
                  ", no HUEUP."
            : "' The colours come from " + names.palette + ", which it loads itself, no HUEUP.",
        "'",
        "'$DYNAMIC",
        "DEFINT A-Z",
        screen,
    }, "\r\n"};
    for (std::string& line : picture_colour_lines(mode, palette, dos_path(names.palette)))
        p.lines.push_back(std::move(line));
    p.lines.push_back("'");
    p.lines.push_back(with_comment("DIM BAND%(0 TO " + number(static_cast<long>(bands.largest_integers) - 1) + ")",
                                   "the largest band, " + number(static_cast<long>(2 * bands.largest_integers)) +
                                       " bytes"));
    for (const PutBand& band : bands.bands) {
        p.lines.insert(p.lines.end(), {
            "DEF SEG = VARSEG(BAND%(0))",
            "BLOAD \"" + dos_path(band.file) + "\", VARPTR(BAND%(0))",
            "DEF SEG",
            with_comment("PUT (" + number(band.x) + ", " + number(band.y) + "), BAND%(0), PSET",
                         "rows " + number(band.y) + " to " + number(band.y + band.height - 1) + ", " +
                             number(static_cast<long>(band.array_bytes)) + " bytes"),
        });
    }
    p.lines.push_back("END");
    p.lines.push_back("");  // so that END too ends in CR LF
    return p;
}

}  // namespace graflip
