// graflip: PCX pictures to BSAVE files for QBasic's SCREEN 12 and SCREEN 13.
#include <string>
#include <string_view>
#include <vector>

#include "graflip/run.h"

#ifdef _WIN32
#include "console/windows_console.h"
#include "io/paths.h"

// The arguments as UTF-16, so that every name Windows can hold arrives
// whole; the program works with them in UTF-8.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> utf8;
    for (int i = 0; i < argc; ++i) utf8.push_back(graflip::narrow(argv[i]));
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    graflip::WindowsConsole con;
    return graflip::run(args, con);
}
#else
#include <csignal>

#include "console/posix_console.h"

int main(int argc, char** argv)
{
    // Past a file-size limit a write fails and the run says so (error 12),
    // instead of the process being killed half-way through a file.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::vector<std::string_view> args(argv, argv + argc);
    graflip::PosixConsole con;
    return graflip::run(args, con);
}
#endif
