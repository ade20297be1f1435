// Writes an example program: its lines in order, each but the last followed
// by line_end, exactly these bytes and no others. Error 13 when the file
// cannot be created.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "run/err.h"
#include "run/out_file.h"

namespace graflip {

inline void write_program(Console& con, const std::string& path, std::span<const std::string> lines,
                          std::string_view line_end)
{
    OutFile file(con, path, Error::open_example);
    for (size_t i = 0; i < lines.size(); ++i) {
        file.write(lines[i]);
        if (i + 1 < lines.size()) file.write(line_end);
    }
    file.close();
}

}  // namespace graflip
