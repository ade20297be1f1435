/*
 * Composes the QBasic listing that shows a 640 x 480 picture in 16 colours from its four plane
 * files. The user's names are filled into fixed lines, and the finished ExampleProgram goes back
 * to the caller, with nothing written to disk here.
 */
#include <string>

#include "console/text.h"
#include "dialogue/example_programs.h"

namespace graflip {

ExampleProgram example_program_12(const Names& names)
{
    const std::string_view in = names.input;
    const std::string_view out = names.output_base;
    // Only the names that the listing itself opens or passes to SHELL take this form; the remarks
    // show the name as it was given. pics/cat becomes pics\cat.
    const std::string dos = dos_path(names.output_base);
    // The order of the listing matters: it blacks out all 16 palette entries first, so the picture
    // stays hidden while its planes arrive one by one, and HUEUP brings the colours in at the end.
    // 2 ^ i% gives 1, 2, 4 and 8, a mask with one plane's bit set, so each BLOAD reaches that
    // plane alone. STR$ puts a space before a positive number, which LTRIM$ removes to make sv1 to
    // sv4.
    ExampleProgram p{{
        "'-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=",
        "' This file demonstrates how GRAFLIP and HUEUP are used together.",
        "' The source picture of this example was 640 X 480 with 16 colors,",
        "' which is the largest size that GRAFLIP produces.",
        fill("' The source file was titled \"%s\" and the destination files", {in}),
        fill("' were titled \"%s.sv1\", \"%s.sv2\", \"%s.sv3\" & \"%s.sv4\".", {out, out, out, out}),
        fill("' The palette information was stored in a file titled \"%s.plt\"", {out}),
        "' The palette was loaded by a shell call to HUEUP. An ambitious user",
        "' may load the palette from within QBasic instead, straight from the",
        "' palette file: it holds plain RGB values taken from the PCX header,",
        "' one byte for each of red, green and blue, after a first byte that",
        "' gives the number of the last palette register. In QB 4.5 this can",
        "' be done with CALL INTERRUPT. A picture drawn with the default",
        "' palette needs no HUEUP at all, since the PALETTE statement without",
        "' arguments restores the default palette.",
        "",
        "SCREEN 12       'Always use screen 12",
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
        fill("BLOAD \"%s.sv\" + LTRIM$(STR$(i% + 1)) 'Loads the file. Address &HA000:0000", {dos}),
        "   \t\t\t\t      'built into header, you don't need",
        "    \t\t\t\t      'a DEF SEG statement",
        "NEXT i%",
        "",
        "",
        fill("SHELL \"hueup %s.plt\"                 'This loads the palette that came from", {dos}),
        fill("           \t\t\t      '%s", {in}),
        "",
        "END",
    }, "\r\n"};
    return p;
}

}  // namespace graflip
