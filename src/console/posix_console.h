// The console of a real run: standard output and standard input.
//
// Text: written as it is (UTF-8) when the locale's character set is UTF-8;
// otherwise the four shade and block characters become their code page 437
// bytes. Standard output is unbuffered on a terminal, so every
// progress mark shows at once, and block-buffered otherwise.
//
// Keys: standard output is flushed before every wait. On a terminal each
// wait switches it to non-canonical mode with echo and signal keys off (so
// Ctrl-C arrives as code 3), keeping keys typed ahead, and puts its own
// mode back after the key, and before the run ends on SIGINT, SIGTERM,
// SIGHUP or SIGQUIT. Anything else on standard input gives one key per byte,
// read one at a time so that the bytes after it stay for whoever reads next;
// at its end read_key() answers end_of_input at once.
#pragma once

#include <string_view>

#include "console/console.h"

namespace graflip {

class PosixConsole final : public Console {
public:
    PosixConsole();
    ~PosixConsole() override;

    void print(std::string_view text) override;
    void print_error(std::string_view line) override;
    int read_key() override;
    std::string output_fault() override;

    // Ends the output (a last line feed on a terminal) and writes it out;
    // false, with the system's reason in `why`, when any of it could not be
    // written (a full disk under a redirection).
    bool finish(std::string& why);

    // Whether the locale names UTF-8 as its character set.
    static bool locale_is_utf8();

private:
    bool utf8_;
    bool out_is_terminal_;
    char last_ = '\n';
    bool finished_ = false;
    int write_error_ = 0;  // the reason of the first write that failed
    void flush();
};

}  // namespace graflip
