// The fatal errors of a conversion: one code per failure, one fixed message
// per code, as the program has always printed them.
//
// end_run() ends the run from wherever the failure is seen, with the code
// and one line of detail: the file, what was found, and what to do where
// there is something to do ("P16.PCX: 8 bits in 1 plane, 640 x 480; ...").
// The program's run() catches it, prints the message on standard output and
// the detail on standard error, and answers the code as the exit status.
// Files open on the way are closed, and temporary ones removed, by their
// owners as the stack unwinds.
#pragma once

#include <string>
#include <string_view>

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

// What end_run() throws; caught only by the program's run().
struct RunEnded {
    Error code;
    std::string detail;
};

[[noreturn]] void end_run(Error code, std::string detail);

}  // namespace graflip
