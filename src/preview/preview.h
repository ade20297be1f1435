// One run of graflip-preview, callable in-process.
//
//   graflip-preview [--] OUTPUT [PNG]
//
// Reads the files graflip wrote under OUTPUT (see sources.h), loads them
// as BLOAD would and writes the screen as an indexed PNG, by default to
// OUTPUT cut as graflip cuts it, plus ".png".
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace graflip::preview {

// args[0] is the program's name. Help and the version go to out, notes
// and errors to err. Answers the exit status: 0 when the PNG was written
// (or after --help and --version), 1 when a file is missing or bad or the
// PNG cannot be written, 2 for a usage error.
int preview_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace graflip::preview
