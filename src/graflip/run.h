// One run of graflip, callable in-process.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "dialogue/run_result.h"

namespace graflip {

// args[0] is the program's name; --screen=N (or --screen N) and --put (the
// picture as PUT arrays, conversion/put_arrays.h) may stand anywhere; the
// first two other arguments are the input picture and the output base
// name, further ones are ignored. Everything is told on the
// console as it happens; the result holds the exit status (0 after the
// help or a conversion, the error's code after a fatal error, 1 for a
// --screen of no screen), the fault, the files put in place, the report
// and the notes.
RunResult run(std::span<const std::string_view> args, Console& con);

}  // namespace graflip
