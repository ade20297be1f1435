/*
 * Sorts a command line into names and options and words what is wrong with it. parse_line looks
 * each word up with match and lets the rule's take function store the value or answer with a
 * refusal, which becomes a usage Fault. screen_rules supplies such rules for the screen, and
 * parse_number and parse_rgb turn text into values, answering nullopt for text they refuse.
 * end_with_fault turns a Fault into the printed lines and the result's status.
 */
#include "dialogue/command_line.h"

#include <limits>

#include "dialogue/mode_texts.h"
#include "dialogue/version.h"

namespace graflip {

namespace {

// help_or_version accepts these words as the sole argument; option_fault uses the same test to
// word their refusal anywhere else.
bool goes_alone(std::string_view arg)
{
    return arg == "-h" || arg == "--help" || arg == "--version";
}

std::string quoted(std::string_view arg)
{
    std::string q = "'";
    q += arg;
    q += '\'';
    return q;
}

// Why an option the program does not take is refused: "'--help' goes
// alone, without names" for the three above, else "unknown option '-x'".
std::string option_fault(std::string_view arg)
{
    return goes_alone(arg) ? quoted(arg) + " goes alone, without names" : "unknown option " + quoted(arg);
}

}  // namespace

std::string unknown_option(std::string_view name, std::optional<std::string_view> value)
{
    return option_fault(value ? std::string(name) + "=" + std::string(*value) : std::string(name));
}

namespace {

// Answers -1 for a character that is no hexadecimal digit, which parse_rgb tests before it
// combines two digits.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The rule for arg, and its value where it is given after '='.
struct Match {
    // Points into the LineRules that match was given, so it is good only as long as they are; null
    // means that no rule fits.
    const OptionRule* rule = nullptr;
    std::optional<std::string_view> value;
};

Match match(std::string_view arg, const LineRules& rules)
{
    for (const OptionRule& rule : rules.options) {
        if (arg == rule.name) return {&rule, std::nullopt};
        // The '=' must follow the name directly, so --screens=7 does not pass for --screen. In
        // --screen=7 the name has 8 characters, arg[8] is the '=' and the value is 7. A rule that
        // takes nothing is matched by its bare name only.
        if (rule.takes != Takes::nothing && arg.size() > rule.name.size() && arg.substr(0, rule.name.size()) == rule.name &&
            arg[rule.name.size()] == '=')
            return {&rule, arg.substr(rule.name.size() + 1)};
    }
    return {};
}

}  // namespace

std::vector<std::string_view> parse_line(std::span<const std::string_view> args, const LineRules& rules)
{
    std::vector<std::string_view> names;
    bool options_ended = false;
    // args[0] is the program's name, so the words begin at 1.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone '-' is too short to be an option and counts as a name. After "--" the flag makes
        // every later word a name, whatever it begins with.
        const bool looks_like_option = !options_ended && arg.size() >= 2 && arg[0] == '-';
        const Match m = looks_like_option ? match(arg, rules) : Match{};
        if (!m.rule) {
            if (looks_like_option && !rules.other_words_are_names) {
                if (arg == "--") {
                    options_ended = true;
                    continue;
                }
                usage_fault(option_fault(arg));
            }
            names.push_back(arg);
            continue;
        }
        std::optional<std::string_view> value = m.value;
        // --screen 7: the value is the next word, whatever it is.
        if (m.rule->takes == Takes::value && !value) value = i + 1 < args.size() ? args[++i] : std::string_view();
        if (m.rule->takes == Takes::nothing && value) usage_fault(option_fault(arg), m.rule->subject);
        if (const std::string refused = m.rule->take(value); !refused.empty()) usage_fault(refused, m.rule->subject);
    }
    return names;
}

// The rules hold a reference to the caller's pointer, so that pointer must outlive them, and it
// should be null before parsing, or the first screen asked for is compared with what it held. Each
// rule keeps its own copy of choose, because the rules live on after this function returns.
std::vector<OptionRule> screen_rules(const ScreenMode*& chosen, bool aliases)
{
    // A screen asked for twice is refused only where the two differ.
    const auto choose = [&chosen, aliases](const ScreenMode* mode) -> std::string {
        // Modes are compared by address, so two options agree only when they lead to the same
        // ScreenMode object.
        if (chosen && chosen != mode)
            return aliases ? "give one screen: -16, -256 or --screen=N, not SCREEN " + std::to_string(chosen->screen) +
                                 " and " + std::to_string(mode->screen)
                           : std::string("give --screen once");
        chosen = mode;
        return {};
    };
    std::vector<OptionRule> rules;
    rules.push_back({"--screen", Takes::value, Subject::arguments, [choose](std::optional<std::string_view> value) {
                         const std::string_view number = value.value_or("");
                         const std::optional<int> n = parse_number(number, 0, std::numeric_limits<int>::max());
                         // A number that parses but belongs to no known screen gives null here and
                         // falls through to the same refusal as text that is no number.
                         if (const ScreenMode* mode = n ? mode_for_screen(*n) : nullptr) return choose(mode);
                         return "--screen takes " + screen_numbers(all_screens) + ", the screens graflip writes for, not '" +
                                std::string(number) + "'";
                     }});
    if (aliases)
        for (const ScreenMode* mode : all_screens)
            if (const std::string_view alias = mode->alias; !alias.empty())
                rules.push_back({alias, Takes::nothing, Subject::arguments,
                                 [choose, mode](std::optional<std::string_view>) { return choose(mode); }});
    return rules;
}

void check_name_count(std::span<const std::string_view> names, size_t least, size_t most, std::string_view first_name,
                      std::string_view usage_names)
{
    // With least at 2, no names at all reports both as missing, while a single name is taken as
    // the input and only the output is reported.
    if (names.size() < least)
        usage_fault(names.empty() && least > 1 ? std::string(first_name) + " and the output name are missing"
                                               : std::string("the output name is missing"));
    if (names.size() > most) usage_fault("too many names; give " + std::string(usage_names));
}

std::optional<int> parse_number(std::string_view text, int least, int most)
{
    // Digits only, and few enough that they cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    // Nine digits reach 999999999 at most, which fits a 32-bit int. Leading zeros are taken, so
    // 007 gives 7, but they count towards the nine.
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < least || n > most) return std::nullopt;
    return n;
}

std::optional<Rgb> parse_rgb(std::string_view text)
{
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    // Exactly six characters keep the indexes below, 0 to 5, inside the text. #FF8000 loses its
    // '#' and gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0.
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

bool help_or_version(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                     std::ostream& out)
{
    if (args.size() != 2 || !goes_alone(args[1])) return false;
    if (args[1] == "--version") out << version_text(program);
    else out << help_text;
    return true;
}

void end_with_fault(std::string_view program, std::ostream& err, RunResult& result, Fault fault)
{
    err << ascii_line(std::string(program) + ": " + fault.line());
    if (fault.kind == Kind::usage) err << "Try '" << program << " --help' for more information.\n";
    result.status = fault.status();
    // Moved last, because the line, kind and status above are still read from the fault.
    result.fault = std::move(fault);
}

}  // namespace graflip
