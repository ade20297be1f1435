// graflip-sprites: a sprite sheet into BSAVE'd GET/PUT arrays with masks.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "sprites/sprites.h"

namespace {

int sprites_main(const std::vector<std::string_view>& args)
{
    const int status = graflip::sprites::sprites_run(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}

}  // namespace

#ifdef _WIN32
#include <string>

#include "io/paths.h"

// The arguments as UTF-16, so that every name Windows can hold arrives
// whole; the program works with them in UTF-8.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> utf8;
    for (int i = 0; i < argc; ++i) utf8.push_back(graflip::narrow(argv[i]));
    return sprites_main(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char** argv)
{
    // Past a file-size limit a write fails and the run says so, instead of
    // the process being killed half-way through a temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    return sprites_main(std::vector<std::string_view>(argv, argv + argc));
}
#endif
