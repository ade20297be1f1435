// graflip-import's command line:
//
//   graflip-import [-16 | -256 | --screen=N] [OPTION]... [--] INPUT OUTPUT.PCX
//   graflip-import [-16 | -256 | --screen=N] [OPTION]... [--] INPUT... FOLDER
//
// Several pictures go into a folder (a name that ends in a separator, or
// a folder that is there), each a PCX of its own on one palette chosen for
// them all. Options may come before, between or after the names
// (dialogue/command_line.h); "--" ends them, for a name that begins with '-'. -h/--help and --version are taken only
// as the one argument (dialogue/command_line.h), before these options.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "picture/colour/colour_picture.h"

namespace graflip::import {

// The picture's own colours, the VGA's default ones, a file's, or those
// a CGA (SCREEN 1) or an EGA (SCREEN 7, 8, 9) shows (import/card_colours.h).
enum class PaletteChoice { own, vga, file, cga, ega };

struct Options {
    const ScreenMode* mode = nullptr;  // -16, -256 or --screen=N; nullptr: chosen from the picture
    picture::Dither dither = picture::Dither::none;
    PaletteChoice palette = PaletteChoice::own;
    std::string palette_file;
    Dac border{0, 0, 0};
    bool square_pixels = false;  // --aspect=square
    bool no_scale = false;
    std::vector<Dac> kept;                // --keep's colours (dialogue/kept_colours.h)
    std::vector<std::string_view> names;  // the INPUTs and OUTPUT
};

// The pictures named: every name but the last.
inline std::span<const std::string_view> inputs(const Options& o)
{
    return std::span<const std::string_view>(o.names).first(o.names.size() - 1);
}

// --border's colour: RRGGBB or #RRGGBB in hexadecimal, 8 bits a component,
// kept in 6 bits as graflip keeps a picture's colours (the top 6).
std::optional<Dac> parse_colour(std::string_view text);

// args[0] is the program's name. A usage Fault for a command line it does
// not take, -h, --help and --version among names included.
Options parse_options(std::span<const std::string_view> args);

}  // namespace graflip::import
