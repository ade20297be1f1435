#include "io/entry_point.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "io/paths.h"
#include "io/temporary_files.h"

namespace {

// Ctrl-C and Ctrl-Break end the run as Windows ends a program for them,
// from the program's first step on (before main), and leave no temporary
// file.
const bool watching_ending_events = (graflip::watch_ending_events(), true);

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> utf8;
    for (int i = 0; i < argc; ++i) utf8.push_back(graflip::narrow(argv[i]));
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    return graflip::program_main(args);
}
#else
#include <csignal>

int main(int argc, char** argv)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed pipe is an output that cannot be written, which the program
    // reports, not a death that leaves temporary files behind.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv, argv + argc);
    return graflip::program_main(args);
}
#endif
