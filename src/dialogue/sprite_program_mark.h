// The mark of graflip-sprites' example program, OUTPUT.BAS: a line of
// every program it has written, since the first. graflip-sprites replaces
// only an OUTPUT.BAS that holds it (any other is the user's own, their
// game named by a slip), and graflip-preview takes the files beside one
// for a sprite set.
#pragma once

#include <string_view>

namespace graflip {

inline constexpr std::string_view sprite_program_mark = "' as graflip-sprites made them.";

}  // namespace graflip
