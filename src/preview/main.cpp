// graflip-preview: the screen that graflip's output files show, as a PNG.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "preview/preview.h"

int main(int argc, char** argv)
{
    // Past a file-size limit a write fails and the run says so, instead of
    // the process being killed half-way through the temporary file.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    const std::vector<std::string_view> args(argv, argv + argc);
    const int status = graflip::preview::preview_run(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}
