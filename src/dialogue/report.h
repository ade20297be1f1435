// What a conversion tells the user: the messages while it works, the
// report once its files are written, and the question about the example
// program, answered with one key: y or Y writes GRAFLIP.BAS, n or N (or
// input that has ended) writes nothing; every other key is passed over
// without a word.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/text.h"
#include "conversion/put_arrays.h"
#include "format/bsave.h"
#include "format/screen_mode.h"
#include "io/names.h"

namespace graflip {

inline constexpr std::string_view progress_mark = light_shade;

// Prints the report; answers it as printed.
std::string report_conversion(Console& con, const ScreenMode& mode, const Names& names, const BsaveLayout& layout);
// The report of a conversion to PUT arrays (graflip --put), in the same
// form: the files, the screen, and the size of each file.
std::string report_put_arrays(Console& con, const PutArrays& arrays, const Names& names);

// Asks whether to write the example program; true for yes.
bool ask_for_example(Console& con, const Names& names);

// Waits for y, Y, n or N; true for yes. Input that has ended is no.
bool ask_yes_no(Console& con);

}  // namespace graflip
