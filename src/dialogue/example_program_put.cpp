/*
 * Builds the text of a BASIC program that shows a picture from one or more PUT arrays. After the
 * comment header and the colour lines it declares a single array, and each band then adds the same
 * statements: load over that array, then PUT it at the band's place. The array is therefore sized
 * for the largest band, and a band must be drawn before the next is loaded.
 */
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
    // A text of 30 characters is padded to 40, one of 45 gets a single blank, so text and comment
    // never touch.
    text.resize(std::max<size_t>(text.size() + 1, 40), ' ');
    return text + "' " + std::string(comment);
}

// "NAME.PU1", or "NAME.PU1 to NAME.PU3".
std::string band_files(const PutArrays& arrays)
{
    // There must be at least one file, since front() of an empty vector is undefined.
    const std::string first = arrays.files.front().file;
    return arrays.files.size() == 1 ? first : first + " to " + arrays.files.back().file;
}

}  // namespace

ExampleProgram example_program_put(const Names& names, const PutArrays& arrays, std::span<const Dac> palette)
{
    // The mode is reached through a pointer that is not tested, so the arrays must come with one
    // set.
    const ScreenMode& mode = *arrays.mode;
    const size_t count = arrays.files.size();
    const std::string screen = "SCREEN " + number(mode.screen);
    // This settles only the header's wording. The statements come from picture_colour_lines, which
    // is given the same mode and palette, and the two must stay in step.
    const bool own = !own_colour_lines(mode, palette).empty();
    ExampleProgram p{{
        "' " + std::string(example_program_name) + " shows " + names.input + " on " + screen + " (" +
            number(mode.width) + " X " + number(mode.rows) + ", " + number(mode.colours) + " colors).",
        "' It is made for QBasic 1.1, QuickBASIC 4.5 and QB64.",
        "' The picture is in " + (count == 1 ? std::string("one PUT array") : number(static_cast<long>(count)) +
                                                                                   " PUT arrays, bands of whole rows") +
            ", " + band_files(arrays) + ":",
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
    // DIM's upper bound is itself an element, hence the minus 1: 1000 integers give "0 TO 999"
    // and, at two bytes each, 2000 bytes.
    p.lines.push_back(with_comment("DIM BAND%(0 TO " + number(static_cast<long>(arrays.largest_integers) - 1) + ")",
                                   "the largest band, " + number(static_cast<long>(2 * arrays.largest_integers)) +
                                       " bytes"));
    // DEF SEG is set anew for each band, because the bare DEF SEG after BLOAD goes back to BASIC's
    // own segment. The last row is y + height - 1: a band of 50 rows at y = 100 is noted as rows
    // 100 to 149.
    for (const PutArrayFile& band : arrays.files) {
        p.lines.insert(p.lines.end(), {
            "DEF SEG = VARSEG(BAND%(0))",
            "BLOAD \"" + dos_path(band.file) + "\", VARPTR(BAND%(0))",
            "DEF SEG",
            with_comment("PUT (" + number(band.x) + ", " + number(band.y) + "), BAND%(0), PSET",
                         "rows " + number(band.y) + " to " + number(band.y + band.height - 1) + ", " +
                             number(static_cast<long>(band.bytes)) + " bytes"),
        });
    }
    p.lines.push_back("END");
    p.lines.push_back("");  // so that END too ends in CR LF
    return p;
}

}  // namespace graflip
