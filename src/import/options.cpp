#include "import/options.h"

#include "dialogue/mode_texts.h"

namespace graflip::import {

namespace {

using picture::Dither;

constexpr std::string_view program = "graflip-import";

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value after "NAME=" in arg, when arg is that option.
std::optional<std::string_view> value_of(std::string_view arg, std::string_view name)
{
    if (arg.size() <= name.size() || arg.substr(0, name.size()) != name || arg[name.size()] != '=')
        return std::nullopt;
    return arg.substr(name.size() + 1);
}

}  // namespace

std::optional<Dac> parse_colour(std::string_view text)
{
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    Dac d{};
    for (size_t c = 0; c < 3; ++c) {
        const int hi = hex_digit(text[2 * c]);
        const int lo = hex_digit(text[2 * c + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        d[c] = dac_level(static_cast<uint8_t>(hi * 16 + lo));
    }
    return d;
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
        else if (arg == "-h" || arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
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
        else return bad("unknown option '" + std::string(arg) + "'");
    }
    if (o.help || o.version) return o;
    if (o.names.size() < 2) return bad(o.names.empty() ? "the input picture and the output name are missing"
                                                       : "the output name is missing");
    if (o.names.size() > 2) return bad("too many names; give INPUT and OUTPUT.PCX");
    return o;
}

}  // namespace graflip::import
