// Fatal errors: one code per failure, one message per code.
//
// err() prints the message of its code on the console and ends the run by
// unwinding to run(), which answers the code as the exit status. Files that
// are open on the way are closed by their owners as the stack unwinds.
#pragma once

#include <string_view>

#include "console/console.h"

namespace graflip {

enum class Error : int {
    open_pcx = 2,         // the input picture cannot be opened
    read_pcx = 3,         // the input is too short or cannot be read
    not_pcx = 4,          // the manufacturer byte is not 10
    wrong_type = 5,       // neither 1 bit in 4 planes nor 8 bits in 1 plane
    too_wide = 6,
    too_tall = 7,
    no_memory = 8,
    open_bsv = 9,         // an image file cannot be created
    open_palette = 10,    // the palette file cannot be created
    damaged_header = 11,  // picture window upside down, or no usable line length
    write_failed = 12,    // a write, flush or close of an output file failed
    open_example = 13,    // GRAFLIP.BAS cannot be created
    bad_name = 14,        // a name holds a character it may not hold
};

// The text that err() prints for a code, exactly as printed.
std::string_view message(Error code);

// Thrown by err(); caught only by run().
struct RunEnded {
    int status;
};

[[noreturn]] void err(Console& con, Error code);

}  // namespace graflip
