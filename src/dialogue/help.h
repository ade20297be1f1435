// The help: four pages on the console, each ending in a <MORE> prompt that
// waits for one key (or for nothing, once the keys have run out).
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace graflip {

// The four pages as printed, each with its prompt at the end.
const std::array<std::string, 4>& help_pages();

void help(Console& con);

}  // namespace graflip
