#include <string>

#include "console/text.h"
#include "dialogue/example_programs.h"
#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

// `text` and, after it, a comment in column `at`.
std::string commented(std::string text, size_t at, std::string_view comment)
{
    text.resize(std::max(text.size() + 1, at), ' ');
    return text + std::string(comment);
}

}  // namespace

ExampleProgram example_program_one_file(const ScreenMode& mode, const Names& names, std::span<const Dac> palette)
{
    const std::string_view in = names.input;
    const std::string_view out = names.output_base;
    const std::string dos = dos_path(names.output_base);
    const std::vector<std::string> own = own_colour_lines(mode, palette);
    const std::string screen = std::to_string(mode.screen);
    // The screen taken by default, SCREEN 13, keeps the program's words of
    // old, which say that its palette must come first: an MCGA has no
    // planes to hide the picture while it loads.
    const bool of_old = mode.taken_by_default;
    // The files as they are named on disk (NAME.BSV, NAME.plt): QB64 on
    // Linux tells case apart, where DOS does not.
    const std::string_view image = mode.image_extensions[0];
    const std::string_view plt = palette_extension;
    ExampleProgram p{{
        "'This listing shows how to load a " + std::to_string(mode.width) + " X " + std::to_string(mode.rows) +
            " picture with " + std::to_string(mode.colours) + " colors",
        "'that was made with GRAFLIP.EXE.",
        fill("'The PCX file was titled %s. The BLOAD file was titled %s%s", {in, out, image}),
        fill("'The palette information was stored in a file called %s%s", {out, plt}),
    }, "\n"};
    if (own.empty()) {
        p.lines.insert(p.lines.end(), {
            "'Again the palette is loaded into the program through HUEUP.COM.",
            "'With " + std::to_string(mode.colours) + " colors the palette will as a rule have to be loaded,",
            "'since a picture of this kind seldom uses the default colors,",
            "'for the colors of the picture to come out right.",
        });
    } else {
        p.lines.insert(p.lines.end(), {
            "'Its colors are the CGA's own, background and palette, which COLOR",
            "'sets: the picture looks the same on a CGA as on a VGA, no HUEUP.",
        });
    }
    p.lines.insert(p.lines.end(), {"", commented("SCREEN " + screen, 29, "' Always use screen " + screen), ""});
    if (!own.empty()) {
        p.lines.insert(p.lines.end(), own.begin(), own.end());
    } else {
        p.lines.push_back(fill(of_old ? "SHELL \"hueup %s%s\"       ' Unlike VGA, load palette first!"
                                      : "SHELL \"hueup %s%s\"       ' The palette first",
                               {dos, plt}));
    }
    p.lines.insert(p.lines.end(), {
        "",
        fill("BLOAD \"%s%s\"             ' Load the file", {dos, image}),
        "",
        "",
        "'Thats all there is to it!!",
    });
    return p;
}

}  // namespace graflip
