// graflip's fatal errors: one code per failure, one fixed message per code,
// as the program has always printed them.
//
// Every layer fails with a Fault (format/fault.h); graflip's code for it
// comes from the one mapping below, from what failed and how. graflip's
// run() catches the fault, prints the code's message on standard output
// and the fault's line on standard error ("P16.PCX: 8 bits in 1 plane, 640
// x 480; ..."), and answers the code as the exit status. Files open on the
// way are closed, and temporary ones removed, by their owners as the stack
// unwinds.
#pragma once

#include <optional>
#include <string_view>

#include "format/fault.h"

namespace graflip {

enum class Error : int {
    open_input = 2,       // the input picture cannot be opened
    read_input = 3,       // the input is too short or cannot be read
    not_pcx = 4,          // the manufacturer byte is not 10
    wrong_type = 5,       // neither 1 bit in 4 planes nor 8 bits in 1 plane
    too_wide = 6,
    too_tall = 7,
    no_memory = 8,
    open_image = 9,       // an image file (.SV1 to .SV4, .BSV) cannot be created
    open_palette = 10,    // the palette file cannot be created
    damaged_header = 11,  // picture window upside down, or no usable line length
    write_failed = 12,    // a write, flush or close of an output file failed
    open_example = 13,    // GRAFLIP.BAS cannot be created
    bad_name = 14,        // a name holds a character it may not hold
};

// The text printed for a code, exactly as printed.
std::string_view message(Error code);

// graflip's code for a fault; nothing for one of its command line, which
// has no code and no message (status 1, the line alone).
std::optional<Error> graflip_error(const Fault& fault);

}  // namespace graflip
