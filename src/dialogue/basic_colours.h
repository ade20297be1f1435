// The lines of BASIC that set a picture's colours from its palette file
// (format/palette_file.h) in the program itself, with no HUEUP, taken
// alike by QBasic 1.1 and QuickBASIC 4.5 under DOS on a VGA and by QB64:
//
//   SCREEN 11, 12, 13 (the VGA's own)  PALETTE i%, 65536 * blue + 256 * green
//                                      + red, which both BASICs take there
//   SCREEN 1, 2, 7, 8, 9               PALETTE takes the CGA's or EGA's colour
//                                      numbers there, so the entries go to the
//                                      DAC through ports &H3C8 and &H3C9: in
//                                      QB64 register i% is attribute i%'s
//                                      colour; under DOS attribute i% shows the
//                                      register that the attribute controller
//                                      maps it to, read from it (port &H3C1)
//
// The program tells the two apart at run time: the BIOS's video mode at
// 40:49h is the graphics mode under DOS, never 0, and 0 in QB64. Reading
// the attribute controller leaves its index and data flip-flop at data,
// so it is reset (a read of &H3DA) again before &H20 turns the screen's
// palette back on: without that, the &H20 would be written to the palette
// register just read. A palette register gives the DAC register's low 6
// bits; the colour select register, which gives those above, is 0 after
// a mode set, and QBasic leaves it so.
//
// The variables are named with their type's suffix (plt%, entry%, red&),
// so that they are the same whatever DEFINT the program has.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

// The lines that load `palette_file` (its name as the program opens it)
// into the colours of the screen `mode`, after its SCREEN statement.
std::vector<std::string> palette_file_lines(const ScreenMode& mode, std::string_view palette_file);

// The lines that set the picture's colours: COLOR or PALETTE with the
// card's own colours where every colour is one the screen's card of old
// shows (own_colour_lines, mode_texts.h), so that the picture looks the
// same on that card; otherwise palette_file_lines.
std::vector<std::string> picture_colour_lines(const ScreenMode& mode, std::span<const Dac> palette,
                                              std::string_view palette_file);

}  // namespace graflip
