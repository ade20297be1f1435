/*
 * Composes the QBasic listing for a 320 x 200 picture in 256 colours, which needs one BLOAD and no
 * plane switching. Names are filled in as in the 16-colour listing, with dos_path used for those
 * in the commands.
 */
#include <string>

#include "console/text.h"
#include "dialogue/example_programs.h"

namespace graflip {

ExampleProgram example_program_13(const Names& names)
{
    const std::string_view in = names.input;
    const std::string_view out = names.output_base;
    const std::string dos = dos_path(names.output_base);
    // Here HUEUP runs before BLOAD, so the picture appears in its own colours at once. The lines
    // are parted by a bare line feed, not by a carriage return and line feed.
    ExampleProgram p{{
        "'This listing shows how to load a 320 X 200 picture with 256 colors",
        "'that was made with GRAFLIP.EXE.",
        fill("'The PCX file was titled %s. The BLOAD file was titled %s.BSV", {in, out}),
        fill("'The palette information was stored in a file called %s.PLT", {out}),
        "'Again the palette is loaded into the program through HUEUP.COM.",
        "'With 256 colors the palette will as a rule have to be loaded,",
        "'since a picture of this kind seldom uses the default colors,",
        "'for the colors of the picture to come out right.",
        "",
        "SCREEN 13                    ' Always use screen 13",
        "",
        fill("SHELL \"hueup %s.PLT\"       ' Unlike VGA, load palette first!", {dos}),
        "",
        fill("BLOAD \"%s.BSV\"             ' Load the file", {dos}),
        "",
        "",
        "'Thats all there is to it!!",
    }, "\n"};
    return p;
}

}  // namespace graflip
