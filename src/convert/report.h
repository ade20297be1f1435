// What a conversion tells the user when its files are written, and the
// question about the example program, answered with one key: y or Y writes
// GRAFLIP.BAS, n or N (or input that has ended) writes nothing; every other
// key is swallowed without a word.
#pragma once

#include <string_view>

#include "console/console.h"
#include "convert/bsave.h"
#include "run/names.h"

namespace graflip {

// The example program's fixed name, in the current directory.
inline constexpr const char* example_name = "GRAFLIP.BAS";

void report_16(Console& con, const Names& names, const BsaveLayout& layout);
void report_256(Console& con, const Names& names, const BsaveLayout& layout);

// Waits for y, Y, n or N; answers true for yes. Input that has ended is no.
bool ask_yes_no(Console& con);

}  // namespace graflip
