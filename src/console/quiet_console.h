// A console that shows nothing and has no keys: every question finds its
// input ended. For runs in-process that nobody watches (the fuzzer, the
// benchmarks).
#pragma once

#include "console/console.h"

namespace graflip {

class QuietConsole final : public Console {
public:
    void print(std::string_view) override {}
    void print_error(std::string_view) override {}
    int read_key() override { return end_of_input; }
};

}  // namespace graflip
