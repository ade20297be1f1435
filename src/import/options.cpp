#include "import/options.h"

#include "dialogue/command_line.h"
#include "dialogue/mode_texts.h"

namespace graflip::import {

namespace {

using picture::Dither;

constexpr std::string_view program = "graflip-import";

}  // namespace

std::optional<Dac> parse_colour(std::string_view text)
{
    const std::optional<Rgb> rgb = parse_rgb(text);
    if (!rgb) return std::nullopt;
    return Dac{dac_level((*rgb)[0]), dac_level((*rgb)[1]), dac_level((*rgb)[2])};
}

std::optional<Options> parse_options(std::span<const std::string_view> args, std::ostream& err)
{
    Options o;
    bool options_ended = false;
    const auto bad = [&err](std::string_view what) {
        err << program << ": " << what << '\n';
        return std::nullopt;
    };
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            o.names.push_back(arg);
            continue;
        }
        std::optional<std::string_view> v;
        if (arg == "--") options_ended = true;
        else if (const ScreenMode* mode = mode_for_option(arg)) {
            if (o.mode && o.mode != mode) return bad("give -16 or -256, not both");
            o.mode = mode;
        }
        else if (arg == "--dither" || arg == "--dither=floyd-steinberg") o.dither = Dither::floyd_steinberg;
        else if (arg == "--dither=ordered") o.dither = Dither::ordered;
        else if (arg == "--dither=none") o.dither = Dither::none;
        else if (arg == "--no-scale") o.no_scale = true;
        else if (arg == "--aspect=square") o.square_pixels = true;
        else if (arg == "--aspect=screen") o.square_pixels = false;
        else if ((v = value_of(arg, "--palette"))) {
            if (v->empty()) return bad("--palette needs a palette file, a PCX file or 'vga'");
            o.palette = *v == "vga" ? PaletteChoice::vga : PaletteChoice::file;
            o.palette_file = *v == "vga" ? std::string() : std::string(*v);
        }
        else if ((v = value_of(arg, "--border"))) {
            const std::optional<Dac> colour = parse_colour(*v);
            if (!colour) return bad("--border takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) + "'");
            o.border = *colour;
        }
        else return bad(option_fault(arg));
    }
    if (o.names.size() < 2) return bad(o.names.empty() ? "the input picture and the output name are missing"
                                                       : "the output name is missing");
    if (o.names.size() > 2) return bad("too many names; give INPUT and OUTPUT.PCX");
    return o;
}

}  // namespace graflip::import
