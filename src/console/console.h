// The console the program talks to: text out, keys in.
//
// Text is UTF-8: the program's own texts are ASCII but for the shade and
// block characters of the progress mark and the help banner (U+2591, U+2592,
// U+2593, U+2588), and names are shown as the user gave them. A console
// encodes the text for where it goes (see to_cp437).
#pragma once

#include <string>
#include <string_view>

namespace graflip {

class Console {
public:
    // What read_key() answers once its input has ended for good.
    static constexpr int end_of_input = -1;

    virtual ~Console() = default;

    // Shows text as it stands; nothing in it is taken as a format.
    virtual void print(std::string_view text) = 0;

    // Writes a line of ASCII text, its line end included, to standard error.
    virtual void print_error(std::string_view line) = 0;

    // Waits for one key and takes it without showing it. Answers its
    // character code (0..255; code 3 like any other), or end_of_input.
    virtual int read_key() = 0;

    // Writes out what is buffered, and answers why standard output could
    // not take all that was printed (a closed pipe, a full disk), or
    // nothing when it could.
    virtual std::string output_fault() { return {}; }
};

}  // namespace graflip
