#include "dialogue/command_line.h"

#include "dialogue/version.h"

namespace graflip {

namespace {

bool goes_alone(std::string_view arg)
{
    return arg == "-h" || arg == "--help" || arg == "--version";
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool help_or_version(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                     std::ostream& out)
{
    if (args.size() != 2 || !goes_alone(args[1])) return false;
    if (args[1] == "--version") out << version_text(program);
    else out << help_text;
    return true;
}

std::string option_fault(std::string_view arg)
{
    std::string quoted = "'";
    quoted += arg;
    quoted += '\'';
    return goes_alone(arg) ? quoted + " goes alone, without names" : "unknown option " + quoted;
}

int usage_error(std::string_view program, std::ostream& err)
{
    err << "Try '" << program << " --help' for more information.\n";
    return 2;
}

std::optional<std::string_view> value_of(std::string_view arg, std::string_view name)
{
    if (arg.size() <= name.size() || arg.substr(0, name.size()) != name || arg[name.size()] != '=')
        return std::nullopt;
    return arg.substr(name.size() + 1);
}

std::optional<Rgb> parse_rgb(std::string_view text)
{
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    Rgb rgb{};
    for (size_t c = 0; c < 3; ++c) {
        const int hi = hex_digit(text[2 * c]);
        const int lo = hex_digit(text[2 * c + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgb[c] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return rgb;
}

}  // namespace graflip
