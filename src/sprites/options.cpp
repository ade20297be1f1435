#include "sprites/options.h"

#include "dialogue/command_line.h"
#include "dialogue/mode_texts.h"

namespace graflip::sprites {

namespace {

constexpr std::string_view program = "graflip-sprites";

// A whole number of decimal digits from `least` up to most_option_value.
std::optional<int> parse_number(std::string_view text, int least)
{
    if (text.empty() || text.size() > 5) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < least || n > most_option_value) return std::nullopt;
    return n;
}

std::optional<CellSize> parse_cell(std::string_view text)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = parse_number(text.substr(0, x), 1);
    const std::optional<int> h = parse_number(text.substr(x + 1), 1);
    if (!w || !h) return std::nullopt;
    return CellSize{*w, *h};
}

}  // namespace

std::optional<Options> parse_options(std::span<const std::string_view> args, std::ostream& err)
{
    Options o;
    const auto bad = [&err](std::string_view what) {
        err << program << ": " << what << '\n';
        return std::nullopt;
    };
    bool options_ended = false;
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
        else if ((v = value_of(arg, "--cell"))) {
            o.cell = parse_cell(*v);
            if (!o.cell) return bad("--cell takes the width and height of a cell in pixels, such as 16x16, not '" +
                                    std::string(*v) + "'");
        }
        else if ((v = value_of(arg, "--gap"))) {
            const std::optional<int> gap = parse_number(*v, 0);
            if (!gap) return bad("--gap takes the pixels between cells, 0 or more, not '" + std::string(*v) + "'");
            o.gap = *gap;
        }
        else if ((v = value_of(arg, "--count"))) {
            o.count = parse_number(*v, 1);
            if (!o.count) return bad("--count takes the number of sprites, 1 or more, not '" + std::string(*v) + "'");
        }
        else if ((v = value_of(arg, "--palette"))) {
            if (v->empty()) return bad("--palette needs a palette file (.plt) or a PCX file");
            o.palette_file = std::string(*v);
        }
        else if ((v = value_of(arg, "--key"))) {
            o.key = parse_rgb(*v);
            if (!o.key) return bad("--key takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) + "'");
        }
        else return bad(option_fault(arg));
    }
    if (!o.cell && (o.gap > 0 || o.count)) return bad(o.count ? "--count needs --cell" : "--gap needs --cell");
    if (o.names.size() < 2) return bad(o.names.empty() ? "the sprite sheet and the output name are missing"
                                                       : "the output name is missing");
    if (o.names.size() > 2) return bad("too many names; give SHEET and OUTPUT");
    return o;
}

}  // namespace graflip::sprites
