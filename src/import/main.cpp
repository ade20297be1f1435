// graflip-import: any picture into a PCX file that graflip converts.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "import/import.h"

namespace {

int import_main(const std::vector<std::string_view>& args)
{
    const int status = graflip::import::import_run(args, std::cout, std::cerr);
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
    return import_main(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char** argv)
{
    // Past a file-size limit a write fails and the run says so, instead of
    // the process being killed half-way through the temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    return import_main(std::vector<std::string_view>(argv, argv + argc));
}
#endif
