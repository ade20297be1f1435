// graflip: PCX pictures to BSAVE files for QBasic's SCREEN 12 and SCREEN 13.
#include "graflip/run.h"
#include "io/entry_point.h"

#ifdef _WIN32
#include "console/windows_console.h"
using SystemConsole = graflip::WindowsConsole;
#else
#include "console/posix_console.h"
using SystemConsole = graflip::PosixConsole;
#endif

int graflip::program_main(std::span<const std::string_view> args)
{
    SystemConsole con;
    return run(args, con);
}
