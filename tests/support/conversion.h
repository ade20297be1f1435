// A whole run in-process on a picture made in the test: IN.PCX in a scratch
// folder, converted to OUT.
#pragma once

#include <string>

#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip::test {

struct Ran {
    int status;
    std::string text;  // everything the console printed
};

// Runs graflip IN OUT (both in dir) with the keys given, no keys: input ended.
Ran convert_picture(const TempDir& dir, const std::string& pcx_bytes, const std::string& keys = "");

// Runs graflip with the arguments given (the program's name is added).
Ran run_with(std::initializer_list<std::string> args, const std::string& keys = "");

// Plane rows or scan lines of bytes_per_line literal bytes each; row i
// starts at the value i so that rows tell apart.
std::string numbered_rows(int rows, int bytes_per_line);
std::string numbered_row(int i, int bytes_per_line);

}  // namespace graflip::test
