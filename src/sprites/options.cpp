#include "sprites/options.h"

#include "dialogue/command_line.h"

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
    const auto take = [&o](std::string_view arg) -> std::string {
        std::optional<std::string_view> v;
        if ((v = value_of(arg, "--cell"))) {
            o.cell = parse_cell(*v);
            if (!o.cell)
                return "--cell takes the width and height of a cell in pixels, such as 16x16, not '" + std::string(*v) +
                       "'";
        }
        else if ((v = value_of(arg, "--gap"))) {
            const std::optional<int> gap = parse_number(*v, 0);
            if (!gap) return "--gap takes the pixels between cells, 0 or more, not '" + std::string(*v) + "'";
            o.gap = *gap;
        }
        else if ((v = value_of(arg, "--count"))) {
            o.count = parse_number(*v, 1);
            if (!o.count) return "--count takes the number of sprites, 1 or more, not '" + std::string(*v) + "'";
        }
        else if ((v = value_of(arg, "--palette"))) {
            if (v->empty()) return "--palette needs a palette file (.plt) or a PCX file";
            o.palette_file = std::string(*v);
        }
        else if ((v = value_of(arg, "--key"))) {
            o.key = parse_rgb(*v);
            if (!o.key) return "--key takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) + "'";
        }
        else return option_fault(arg);
        return {};
    };
    const std::optional<ProgramLine> line =
        parse_program_line(args, {program, "the sprite sheet", "SHEET and OUTPUT"}, err, take);
    if (!line) return std::nullopt;
    if (!o.cell && (o.gap > 0 || o.count)) {
        err << program << ": " << (o.count ? "--count needs --cell" : "--gap needs --cell") << '\n';
        return std::nullopt;
    }
    o.mode = line->mode;
    o.names = line->names;
    return o;
}

}  // namespace graflip::sprites
