#include "dialogue/command_line.h"

#include "dialogue/mode_texts.h"
#include "io/stream_fault.h"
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

std::optional<ProgramLine> parse_program_line(std::span<const std::string_view> args, const LineWords& words,
                                              std::ostream& err,
                                              const std::function<std::string(std::string_view)>& take)
{
    ProgramLine line;
    const auto bad = [&](std::string_view what) -> std::optional<ProgramLine> {
        err << words.program << ": " << what << '\n';
        return std::nullopt;
    };
    bool options_ended = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            line.names.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
        } else if (std::string fault; const ScreenMode* mode = screen_option(arg, fault)) {
            if (line.mode && line.mode != mode)
                return bad("give one screen: -16, -256 or --screen=N, not SCREEN " + std::to_string(line.mode->screen) +
                           " and " + std::to_string(mode->screen));
            line.mode = mode;
        } else if (!fault.empty()) {
            return bad(fault);
        } else if (const std::string refused = take(arg); !refused.empty()) {
            return bad(refused);
        }
    }
    if (line.names.size() < 2)
        return bad(line.names.empty() ? std::string(words.first_name) + " and the output name are missing"
                                      : std::string("the output name is missing"));
    if (line.names.size() > 2) return bad("too many names; give " + std::string(words.usage_names));
    return line;
}

void check_output(std::ostream& out)
{
    const std::optional<std::string> fault = flush_fault(out);
    if (!fault) return;
    fail("standard output: cannot write" + (fault->empty() ? std::string() : ": " + *fault) + "; no file was written");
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
