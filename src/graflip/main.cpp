// graflip: PCX pictures to BSAVE files for QBasic's SCREEN 12 and SCREEN 13.
#include "format/errors.h"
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
    const int status = run(args, con).status;
    // Output redirected to a file that cannot take it all is a failed run.
    std::string why;
    if (!con.finish(why) && status == 0) {
        con.print_error("graflip: standard output: cannot write: " + why + "\n");
        return static_cast<int>(Error::write_failed);
    }
    return status;
}
