#include "import/options.h"

#include "dialogue/command_line.h"

namespace graflip::import {

namespace {

using picture::Dither;

constexpr std::string_view program = "graflip-import";

}  // namespace

std::optional<Dac> parse_colour(std::string_view text)
{
    const std::optional<Rgb> rgb = parse_rgb(text);
    if (!rgb) return std::nullopt;
    return dac_of_rgb(rgb->data());
}

std::optional<Options> parse_options(std::span<const std::string_view> args, std::ostream& err)
{
    Options o;
    const auto take = [&o](std::string_view arg) -> std::string {
        std::optional<std::string_view> v;
        if (arg == "--dither" || arg == "--dither=floyd-steinberg") o.dither = Dither::floyd_steinberg;
        else if (arg == "--dither=ordered") o.dither = Dither::ordered;
        else if (arg == "--dither=none") o.dither = Dither::none;
        else if (arg == "--no-scale") o.no_scale = true;
        else if (arg == "--aspect=square") o.square_pixels = true;
        else if (arg == "--aspect=screen") o.square_pixels = false;
        else if ((v = value_of(arg, "--palette"))) {
            if (v->empty()) return "--palette needs a palette file, a PCX file, 'vga', 'cga' or 'ega'";
            o.palette = *v == "vga"   ? PaletteChoice::vga
                        : *v == "cga" ? PaletteChoice::cga
                        : *v == "ega" ? PaletteChoice::ega
                                      : PaletteChoice::file;
            o.palette_file = o.palette == PaletteChoice::file ? std::string(*v) : std::string();
        }
        else if ((v = value_of(arg, "--border"))) {
            const std::optional<Dac> colour = parse_colour(*v);
            if (!colour) return "--border takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) + "'";
            o.border = *colour;
        }
        else return option_fault(arg);
        return {};
    };
    const std::optional<ProgramLine> line =
        parse_program_line(args, {program, "the input picture", "INPUT and OUTPUT.PCX"}, err, take);
    if (!line) return std::nullopt;
    o.mode = line->mode;
    o.names = line->names;
    return o;
}

}  // namespace graflip::import
