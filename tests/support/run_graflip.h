// Whole runs of graflip in-process, on pictures made in the test.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip::test {

struct Ran {
    int status;
    std::string text;    // everything the console printed
    std::string errors;  // and what went to standard error
};

// Runs graflip with the arguments given (the program's name is added) and
// the keys given; with no keys left, input has ended.
Ran run_with(std::initializer_list<std::string> args, const std::string& keys = "");
Ran run_with(const std::vector<std::string>& args, const std::string& keys = "");

// Writes IN.PCX in dir and runs graflip DIR/IN DIR/OUT; with a screen
// other than 0, graflip --screen=N DIR/IN DIR/OUT.
Ran convert_picture(const TempDir& dir, const std::string& pcx_bytes, const std::string& keys = "");
Ran convert_picture(int screen, const TempDir& dir, const std::string& pcx_bytes, const std::string& keys = "");

// Plane rows or scan lines of bytes_per_line literal bytes each; row i
// starts at the value i so that rows tell apart.
std::string numbered_rows(int rows, int bytes_per_line);
std::string numbered_row(int i, int bytes_per_line);

}  // namespace graflip::test
