// graflip-import's command line:
//
//   graflip-import [-16 | -256] [OPTION]... [--] INPUT OUTPUT.PCX
//
// Options may come before, between or after the two names; "--" ends them,
// for a name that begins with '-'. -h/--help and --version are taken only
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

enum class PaletteChoice { own, vga, file };

struct Options {
    const ScreenMode* mode = nullptr;  // -16 or -256; nullptr: chosen from the picture
    picture::Dither dither = picture::Dither::none;
    PaletteChoice palette = PaletteChoice::own;
    std::string palette_file;
    Dac border{0, 0, 0};
    bool square_pixels = false;  // --aspect=square
    bool no_scale = false;
    std::vector<std::string_view> names;  // INPUT and OUTPUT
};

// --border's colour: RRGGBB or #RRGGBB in hexadecimal, 8 bits a component,
// kept in 6 bits as graflip keeps a picture's colours (the top 6).
std::optional<Dac> parse_colour(std::string_view text);

// args[0] is the program's name. Answers nothing, having said why on err,
// for a usage error, -h, --help and --version among them.
std::optional<Options> parse_options(std::span<const std::string_view> args, std::ostream& err);

}  // namespace graflip::import
