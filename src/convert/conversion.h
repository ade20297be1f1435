// What a converter is handed by the run: the console, the open input
// picture standing at its first data byte, its header and the run's names.
#pragma once

#include "console/console.h"
#include "run/in_file.h"
#include "run/names.h"
#include "run/pcx_header.h"

namespace graflip {

struct Conversion {
    Console& con;
    InFile& pcx;
    const PcxHeader& header;
    const Names& names;
};

}  // namespace graflip
