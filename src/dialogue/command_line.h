// What the command lines of graflip-preview, graflip-import and
// graflip-sprites share.
//
// -h, --help and --version are taken as the one argument only; among
// names or other options they are a usage error, as an unknown option is.
// A usage error is one line on why, after the program's name, and then
// "Try 'PROGRAM --help' for more information.", with status 2.
#pragma once

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/errors.h"
#include "format/failure.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

// When args (args[0] the program's name) are -h, --help or --version
// alone: prints help_text or the version on out and answers true.
bool help_or_version(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                     std::ostream& out);

// Why an option the program does not take is refused: "'--help' goes
// alone, without names" for the three above, else "unknown option '-x'".
std::string option_fault(std::string_view arg);

// Ends a usage error: the line that points to --help. Answers 2, its
// status.
int usage_error(std::string_view program, std::ostream& err);

// The value after "NAME=" in arg, when arg is that option.
std::optional<std::string_view> value_of(std::string_view arg, std::string_view name);

// A colour as --border and --key take it: RRGGBB or #RRGGBB in
// hexadecimal, 8 bits a component.
std::optional<Rgb> parse_rgb(std::string_view text);

// A command line of graflip-import and graflip-sprites: options before,
// between or after two names, "--" ending the options (for a name that
// begins with '-'), and the screen chosen at most once (-16 or -256).
struct ProgramLine {
    const ScreenMode* mode = nullptr;    // the screen asked for, or nullptr
    std::vector<std::string_view> names;  // the two names
};

// How a program's line is told: its name, and its two names as the
// refusals give them.
struct LineWords {
    std::string_view program;      // "graflip-import"
    std::string_view first_name;   // "the input picture"
    std::string_view usage_names;  // "INPUT and OUTPUT.PCX"
};

// take(arg) is asked for each option but "--" and the screen's, and
// answers why it is refused, or nothing when it took it (option_fault for
// one it does not know). Answers nothing, having said why on err, for a
// usage error.
std::optional<ProgramLine> parse_program_line(std::span<const std::string_view> args, const LineWords& words,
                                              std::ostream& err,
                                              const std::function<std::string(std::string_view)>& take);

// Standard output written out before files go in place: a Failure when it
// cannot take what was printed (a closed pipe), so that nothing is
// replaced for a run whose report would be lost.
void check_output(std::ostream& out);

// Runs a program's work, reporting how it failed as one line after the
// program's name on err: a Failure with its status, a file of a set that
// could not be written (RunEnded) or memory that ran out with status 1.
// Answers 0 when the work is done.
template <class Work>
int report_failures(std::string_view program, std::ostream& err, Work work);

// A whole run of a program: the help or the version alone, else its
// command line parsed (nothing on a usage error, said on err), then its
// work with its failures reported. Answers the exit status.
template <class Parse, class Work>
int run_program(std::span<const std::string_view> args, std::string_view program, std::string_view help_text,
                std::ostream& out, std::ostream& err, Parse parse, Work work)
{
    if (help_or_version(args, program, help_text, out)) return 0;
    const auto options = parse(args, err);
    if (!options) return usage_error(program, err);
    return report_failures(program, err, [&] { work(*options); });
}

template <class Work>
int report_failures(std::string_view program, std::ostream& err, Work work)
{
    try {
        work();
        return 0;
    } catch (const Failure& f) {
        err << program << ": " << f.message << '\n';
        return f.status;
    } catch (const RunEnded& ended) {
        err << program << ": " << ended.detail << '\n';
    } catch (const std::bad_alloc&) {
        err << program << ": out of memory\n";
    }
    return 1;
}

}  // namespace graflip
