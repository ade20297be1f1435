// One run of graflip-import, callable in-process: a picture in, a PCX file
// that graflip converts out (see options.h for the command line).
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "dialogue/run_result.h"

namespace graflip::import {

// args[0] is the program's name. The help, the version, notes and the
// report go to out; a refusal, after "graflip-import: ", to err. The
// result's status: 0 when the PCX was written (or after --help or
// --version as the only argument),
// 1 when the picture or a palette cannot be read or the PCX cannot be
// written, 2 for wrong arguments, an output name graflip would not read
// back among them. Nothing is written unless the whole run succeeds.
RunResult import_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace graflip::import
