// The console the program talks to: text out, keys in.
//
// Text is handed over in the program's own character set: ASCII, plus the
// four code page 437 shade and block bytes 0xB0, 0xB1, 0xB2 and 0xDB used by
// the progress mark and the help banner. A console decides how to show them.
#pragma once

#include <string_view>

namespace graflip {

class Console {
public:
    // What read_key() answers once its input has ended for good.
    static constexpr int end_of_input = -1;

    virtual ~Console() = default;

    // Shows text as it stands; nothing in it is taken as a format.
    virtual void print(std::string_view text) = 0;

    // Waits for one key and takes it without showing it. Answers its
    // character code (0..255; code 3 like any other), or end_of_input.
    virtual int read_key() = 0;
};

}  // namespace graflip
