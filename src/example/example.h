// The example BASIC programs, written on request after a conversion.
//
// 16 colours (exam): 40 lines, each but the last ended by CR LF, the last
// "END" with no line end. SCREEN 12, all colours black, then per plane i%
// the map mask set through ports &H3C4/&H3C5 and NAME.sv<i%+1> BLOADed,
// then SHELL "hueup NAME.plt".
//
// 256 colours (exam_320): 17 lines, each but the last ended by a bare LF,
// the last a comment with no line end. SCREEN 13, SHELL "hueup NAME.PLT",
// then BLOAD "NAME.BSV".
//
// Each "%s" is filled with the input name or the output base name as the
// run formed them; the percent sign of i% is program text.
#pragma once

#include <string>

#include "console/console.h"
#include "run/names.h"

namespace graflip {

// Each writes path (GRAFLIP.BAS in a run); error 13 if it cannot be created.
void exam(Console& con, const Names& names, const std::string& path);
void exam_320(Console& con, const Names& names, const std::string& path);

}  // namespace graflip
