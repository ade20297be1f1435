/*
 * Gives each failure its exit code and each code its text. graflip_error reduces a Fault to one
 * code, first by what failed and then, where that does not settle it, by how it failed; message
 * turns the code into the words to print. Both are plain switches without state, so the same fault
 * yields the same code and text.
 */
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
    // Reached only by a value that is none of the enumerators, such as an integer cast to Error.
    return "";
}

std::optional<Error> graflip_error(const Fault& fault)
{
    // The subject outranks the kind: an output name refused with Kind::usage still answers
    // bad_name, not nullopt.
    switch (fault.subject) {
    case Subject::arguments: return std::nullopt;
    case Subject::memory: return Error::no_memory;
    case Subject::disk:
    case Subject::standard_output: return Error::write_failed;
    case Subject::output_name: return Error::bad_name;
    case Subject::output_file:
        // A role of none, image or picture falls to open_image.
        return fault.role == FileRole::palette   ? Error::open_palette
               : fault.role == FileRole::program ? Error::open_example
                                                 : Error::open_image;
    default: break;
    }
    // Faults of the input, sheet, palette, cell, key or program get here.
    switch (fault.kind) {
    case Kind::missing:
    case Kind::unreadable: return Error::open_input;
    case Kind::not_pcx: return Error::not_pcx;
    case Kind::wrong_layout: return Error::wrong_type;
    case Kind::too_wide: return Error::too_wide;
    case Kind::too_tall: return Error::too_tall;
    case Kind::damaged: return Error::damaged_header;
    case Kind::bad_name: return Error::bad_name;
    case Kind::not_created: return Error::open_image;
    case Kind::not_written: return Error::write_failed;
    case Kind::usage: return std::nullopt;
    case Kind::read_failed:
    case Kind::refused:
    case Kind::too_costly: break;
    }
    // Takes read_failed, refused and too_costly; a default Fault (program, refused) therefore ends
    // as code 3.
    return Error::read_input;
}

}  // namespace graflip
