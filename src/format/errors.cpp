#include "format/errors.h"

namespace graflip {

std::string_view message(Error code)
{
    switch (code) {
    case Error::open_input: return "Unable to open PCX file\n\n";
    case Error::read_input: return "Error in reading PCX file, possible file corruption\n\n";
    case Error::not_pcx: return "This is not a PCX file\n\n";
    case Error::wrong_type:
        return "Wrong type of PCX file - I can only convert 16 color images\n"
               "not to exceed 640 X 480\n\n";
    case Error::too_wide: return "PCX File too wide!!\n\n";
    case Error::too_tall: return "PCX File too tall!!\n\n";
    case Error::no_memory:
        return "Memory Allocation Failure - try running with less drivers in memory\n\n";
    // No line end, and "BSV" for the plane files too: the message has
    // always read so, and scripts that look for it match it whole.
    case Error::open_image: return "Couldn't open BSV file for writing";
    case Error::open_palette: return "Couldn't open palette file for writing\n\n";
    case Error::damaged_header:
        return "PCX header is damaged - bad picture window or line length\n\n";
    case Error::write_failed: return "Error writing output file - the disk may be full\n\n";
    case Error::open_example: return "Couldn't create GRAFLIP.BAS\n\n";
    case Error::bad_name: return "Invalid character in file name\n\n";
    }
    return "";
}

void end_run(Error code, std::string detail)
{
    throw RunEnded{code, std::move(detail)};
}

}  // namespace graflip
