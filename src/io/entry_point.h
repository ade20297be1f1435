// How every program starts. entry_point.cpp, built into each program,
// holds main() (wmain() on Windows, so that the arguments arrive in UTF-16
// and any name Windows can hold comes through whole) and hands the
// arguments, in UTF-8, to the program's own program_main(). A file-size
// limit then makes a write fail, and so does a closed pipe (SIGXFSZ and
// SIGPIPE are ignored), which the program reports, instead of killing it
// half-way through a temporary file.
#pragma once

#include <span>
#include <string_view>

namespace graflip {

// Each program defines it; args[0] is the program's name.
int program_main(std::span<const std::string_view> args);

}  // namespace graflip
