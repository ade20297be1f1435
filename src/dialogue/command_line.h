// The command lines of the four programs, read one way.
//
// An option may stand anywhere among the names. One that takes a value
// takes it as --screen=7 or as --screen 7; one whose value may be left out
// only as --dither=ordered. graflip-import, graflip-preview and
// graflip-sprites refuse an option they do not know and end their options
// at "--" (for a name that begins with '-'); graflip takes its own options
// only and every other word as a name, as it always has (a file of an
// option's name is ./--screen=7).
//
// -h, --help and --version are taken as the one argument only; among names
// or other options they are a usage error, as an unknown option is. A
// usage error is a Fault of its subject (Kind::usage); the program ends
// with one line on why after its name and then "Try 'PROGRAM --help' for
// more information.", with status 2 (graflip: the line alone, status 1).
#pragma once

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/text.h"
#include "dialogue/run_result.h"
#include "format/fault.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

// How an option takes its value.
enum class Takes {
    nothing,      // --no-scale
    value,        // --screen=7 or --screen 7
    maybe_value,  // --dither or --dither=ordered
};

struct OptionRule {
    std::string_view name;  // "--screen", "-16"
    Takes takes = Takes::nothing;
    Subject subject = Subject::arguments;  // where a refusal of it belongs
    // Takes the option, given its value (none where it has none); answers
    // why it is refused, or "" when it took it.
    std::function<std::string(std::optional<std::string_view> value)> take;
};

struct LineRules {
    std::vector<OptionRule> options;
    // graflip: a word that is none of its options is a name, "--" too.
    bool other_words_are_names = false;
};

// The names, in order, once every option is taken; a usage Fault for an
// option refused or unknown.
std::vector<std::string_view> parse_line(std::span<const std::string_view> args, const LineRules& rules);

// Why an option is refused that is none the program knows, given as NAME
// or NAME=VALUE: "unknown option '--dither=random'", or for -h, --help and
// --version "'--help' goes alone, without names".
std::string unknown_option(std::string_view name, std::optional<std::string_view> value = std::nullopt);

// The options that choose a screen, into `chosen`: --screen=N, and where
// `aliases` -16 and -256; given twice with two screens, refused.
std::vector<OptionRule> screen_rules(const ScreenMode*& chosen, bool aliases);

// The names' count: a usage Fault when there are fewer than `least` or
// more than `most`, in the words of the program ("the input picture",
// "INPUT and OUTPUT.PCX").
void check_name_count(std::span<const std::string_view> names, size_t least, size_t most, std::string_view first_name,
                      std::string_view usage_names);

// A whole number of decimal digits from `least` to `most`.
std::optional<int> parse_number(std::string_view text, int least, int most);

// A colour as --border and --key take it: RRGGBB or #RRGGBB in
// hexadecimal, 8 bits a component.
std::optional<Rgb> parse_rgb(std::string_view text);

// When args (args[0] the program's name) are -h, --help or --version
// alone: prints help_text or the version on out and answers true.
bool help_or_version(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                     std::ostream& out);

// How a run of graflip-import, graflip-preview or graflip-sprites ended,
// as its result: a fault is said on err as one line after the program's
// name (a usage error with the line that points to --help), memory that
// ran out as a fault of its own.
void end_with_fault(std::string_view program, std::ostream& err, RunResult& result, Fault fault);

// A whole run of graflip-import, graflip-preview or graflip-sprites: the
// help or the version alone, else its command line parsed (parse answers
// its options, or throws a usage Fault), then its work, telling what it
// does. Answers the result.
template <class Parse, class Work>
RunResult run_program(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                      std::ostream& out, std::ostream& err, Parse parse, Work work)
{
    RunResult result;
    Telling tell(program, out, err, result);
    try {
        if (help_or_version(args, program, help_text, out)) return result;
        const auto options = parse(args);
        work(options, tell);
    } catch (const Fault& fault) {
        end_with_fault(program, err, result, fault);
    } catch (const std::bad_alloc&) {
        end_with_fault(program, err, result, Fault{Subject::memory, Kind::too_costly, {}, "out of memory"});
    }
    return result;
}

}  // namespace graflip
