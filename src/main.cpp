// graflip: PCX pictures to BSAVE files for QBasic's SCREEN 12 and SCREEN 13.
#include <csignal>
#include <string_view>
#include <vector>

#include "console/posix_console.h"
#include "run/graflip.h"

int main(int argc, char** argv)
{
    // Past a file-size limit a write fails and the run says so (error 12),
    // instead of the process being killed half-way through a file.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::vector<std::string_view> args(argv, argv + argc);
    graflip::PosixConsole con;
    return graflip::run(args, con);
}
