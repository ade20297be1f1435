// What the command lines of graflip-preview, graflip-import and
// graflip-sprites share.
//
// -h, --help and --version are taken as the one argument only; among
// names or other options they are a usage error, as an unknown option is.
// A usage error is one line on why, after the program's name, and then
// "Try 'PROGRAM --help' for more information.", with status 2.
#pragma once

#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "format/errors.h"
#include "format/failure.h"
#include "format/palette_file.h"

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

// Runs a program's work, reporting how it failed as one line after the
// program's name on err: a Failure with its status, a file of a set that
// could not be written (RunEnded) or memory that ran out with status 1.
// Answers 0 when the work is done.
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
