// How every program starts. entry_point.cpp, built into each program,
// holds main() (wmain() on Windows, so that the arguments arrive in UTF-16
// and any name Windows can hold comes through whole) and hands the
// arguments, in UTF-8, to the program's own program_main(). A file-size
// limit then makes a write fail, and so does a closed pipe (SIGXFSZ and
// SIGPIPE are ignored), which the program reports, instead of killing it
// half-way through a temporary file.
#pragma once

#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>
#include <string_view>

namespace graflip {

// Each program defines it; args[0] is the program's name.
int program_main(std::span<const std::string_view> args);

// For a program that talks through standard output and standard error:
// the status run answers, or, when standard output could not take it all
// (a closed pipe, a full disk), 1 and a line on standard error that says so.
template <class Run>
int run_on_standard_streams(std::string_view program, Run run, std::span<const std::string_view> args)
{
    const int status = run(args, std::cout, std::cerr);
    errno = 0;
    std::cout.flush();
    if (std::cout) return status;
    const int error = errno;
    std::cerr << program << ": standard output: cannot write" << (error != 0 ? ": " : "")
              << (error != 0 ? std::strerror(error) : "") << '\n';
    return status != 0 ? status : 1;
}

}  // namespace graflip
