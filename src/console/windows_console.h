// The console of a real run on Windows: standard output and standard input.
//
// Text: in a console window the text is written as UTF-16 with
// WriteConsoleW, so the shade and block characters show right whatever the
// console's code page; each line ends in CR LF. Written anywhere else (a file, a pipe), standard
// output is in text mode, so lines end in CR LF, and is block-buffered; the
// text is UTF-8 when the console the program was started from has the
// output code page 65001; otherwise the four shade and block characters are
// code page 437 bytes, as a DOS program wrote them (also with no console).
//
// Keys: standard output is flushed before every wait. When standard input
// is a console, each wait turns off its echo, line editing and Ctrl-C
// processing (so Ctrl-C arrives as code 3), keeping keys typed ahead, and
// puts its own mode back after the key, and before the run ends on
// Ctrl-Break, the window being closed, logoff or shutdown. A key that gives
// no character (an arrow, a function key) arrives as two codes, 0xE0 and its
// scan code, as a DOS program got it; Shift, Ctrl, Alt and the lock keys alone are
// no key. Anything else on standard input (a file, a pipe, NUL) gives one
// key per byte, read one at a time so that the bytes after it stay for
// whoever reads next; at its end read_key() answers end_of_input at once.
#pragma once

#include <string_view>

#include "console/console.h"

namespace graflip {

class WindowsConsole final : public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;

    void print(std::string_view text) override;
    void print_error(std::string_view line) override;
    int read_key() override;
    std::string output_fault() override;

    // Ends the output (a last line end in a console window) and writes it
    // out; false, with the reason in `why`, when any of it could not be
    // written.
    bool finish(std::string& why);

private:
    bool out_is_console_;
    bool utf8_;
    char last_ = '\n';
    bool finished_ = false;
    int write_error_ = 0;  // the reason of the first write that failed
    void flush();
    int second_code_ = -1;  // the scan code of a key that gave no character
};

}  // namespace graflip
