/*
 * Builds the text of a BASIC program that loads a picture kept in four plane files. The lines are
 * appended in the order the program will run them: a comment header, SCREEN, a loop that turns the
 * palette black, a loop that selects each plane and BLOADs its file, and only then the picture's
 * colours. Whether own_colour_lines answers anything is asked twice, for the header's wording and
 * for the colour step, so that the two agree. Nothing is written to disk here; the lines go back
 * to the caller.
 */
#include <string>

#include "console/text.h"
#include "dialogue/example_programs.h"
#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

// "SCREEN 12       'Always use screen 12", the comment in its column.
std::string screen_line(const ScreenMode& mode)
{
    std::string line = "SCREEN " + std::to_string(mode.screen);
    // "SCREEN 12" has 9 characters and gets 7 blanks, so the comment starts in column 17. resize
    // would cut a text longer than 16, which a screen number of one or two digits cannot reach.
    line.resize(16, ' ');
    return line + "'Always use screen " + std::to_string(mode.screen);
}

}  // namespace

ExampleProgram example_program_planes(const ScreenMode& mode, const Names& names, std::span<const Dac> palette)
{
    const std::string_view in = names.input;
    const std::string_view out = names.output_base;
    const std::string dos = dos_path(names.output_base);
    const std::vector<std::string> own = own_colour_lines(mode, palette);
    const std::string size = std::to_string(mode.width) + " X " + std::to_string(mode.rows);
    const bool largest = mode.screen == largest_screen.screen;
    // The files as they are named on disk (NAME.SV1, NAME.plt): QB64 on
    // Linux tells case apart, where DOS does not.
    const std::span<const std::string_view> plane = mode.image_extensions;
    const std::string_view plt = palette_extension;
    // The planes' extension without its digit: ".SV".
    const std::string_view plane_stem = plane[0].substr(0, plane[0].size() - 1);
    // The lines are strings of their own, so nothing returned points into `names`. line_end is
    // only a view, but of a string literal, which outlives every ExampleProgram.
    ExampleProgram p{{
        "'-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=",
        "' This file demonstrates how GRAFLIP and HUEUP are used together.",
        "' The source picture of this example was " + size + " with 16 colors,",
        largest ? "' which is the largest size that GRAFLIP produces."
                : "' the size of SCREEN " + std::to_string(mode.screen) + ".",
        fill("' The source file was titled \"%s\" and the destination files", {in}),
        fill("' were titled \"%s%s\", \"%s%s\", \"%s%s\" & \"%s%s\".",
             {out, plane[0], out, plane[1], out, plane[2], out, plane[3]}),
        fill("' The palette information was stored in a file titled \"%s%s\"", {out, plt}),
    }, "\r\n"};
    // `own` is empty when the mode has no card colours, when the palette's size is not the mode's,
    // or when a single colour is not one the card shows.
    if (own.empty()) {
        p.lines.insert(p.lines.end(), {
            "' The palette was loaded by a shell call to HUEUP. An ambitious user",
            "' may load the palette from within QBasic instead, straight from the",
            "' palette file: it holds plain RGB values taken from the PCX header,",
            "' one byte for each of red, green and blue, after a first byte that",
            "' gives the number of the last palette register. In QB 4.5 this can",
            "' be done with CALL INTERRUPT. A picture drawn with the default",
            "' palette needs no HUEUP at all, since the PALETTE statement without",
            "' arguments restores the default palette.",
        });
    } else {
        p.lines.insert(p.lines.end(), {
            "' Its colours are all ones an EGA shows, so PALETTE sets them from the",
            "' DATA line below, and the picture looks the same on an EGA as on a",
            "' VGA, with no HUEUP.",
        });
    }
    // In the second loop 2 ^ i% gives the plane masks 1, 2, 4 and 8, while i% + 1 gives the file's
    // digit, 1 to 4. STR$ puts a blank before a positive number, so without LTRIM$ the name would
    // end in ".SV 1". This works only while the four extensions differ in nothing but that last
    // digit.
    p.lines.insert(p.lines.end(), {
        "",
        screen_line(mode),
        "",
        "      \t\tFOR i% = 0 TO 15      '",
        "   \t\t\t\t      '",
        "   \t\t\tPALETTE i%, 0 ' <- This turns the screen black",
        "   \t\t\t\t      '",
        "   \t\tNEXT i%               '",
        "",
        "",
        "FOR i% = 0 TO 3",
        "",
        "OUT &H3C4, 2                             ' Tickle the port",
        "OUT &H3C5, 2 ^ i%                        ' Sets the bit plane",
        "",
        fill("BLOAD \"%s%s\" + LTRIM$(STR$(i% + 1)) 'Loads the file. Address &HA000:0000", {dos, plane_stem}),
        "   \t\t\t\t      'built into header, you don't need",
        "    \t\t\t\t      'a DEF SEG statement",
        "NEXT i%",
        "",
        "",
    });
    // The colours must come after the planes: with every entry black the planes fill unseen, and
    // the whole picture appears at once. Set earlier, they would show it building up plane by
    // plane in wrong colours.
    if (own.empty()) {
        p.lines.push_back(fill("SHELL \"hueup %s%s\"                 'This loads the palette that came from", {dos, plt}));
        p.lines.push_back(fill("           \t\t\t      '%s", {in}));
    } else {
        p.lines.insert(p.lines.end(), own.begin(), own.end());
    }
    p.lines.insert(p.lines.end(), {"", "END"});
    return p;
}

}  // namespace graflip
