// One run of graflip, callable in-process.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace graflip {

// args[0] is the program's name, then the input picture and the output base
// name; further arguments are ignored. Answers the exit status: 0 after the
// help or a conversion, the error's code after a fatal error.
int run(std::span<const std::string_view> args, Console& con);

}  // namespace graflip
