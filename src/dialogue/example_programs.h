// The example BASIC programs, written on request after a conversion.
//
// SCREEN 12: 40 lines, each but the last ended by CR LF, the last "END"
// with no line end. SCREEN 12, all colours black, then for each plane i%
// the map mask set through ports &H3C4/&H3C5 and NAME.SV<i%+1> BLOADed,
// then SHELL "hueup NAME.plt". SCREEN 7, 8 and 9 in the same form, their
// own size and number in it.
//
// SCREEN 13: 17 lines, each but the last ended by a bare LF, the last a
// comment with no line end. SCREEN 13, SHELL "hueup NAME.plt", then BLOAD
// "NAME.BSV". SCREEN 1, 2 and 11 in the same form.
//
// Every file is named as it is on disk, its extension's case too: DOS
// does not tell case apart, but QB64 on Linux does.
//
// Where every colour is one the screen's card of old shows (mode_texts.h),
// COLOR or PALETTE sets them in place of HUEUP, and the comment on HUEUP
// says so instead; the line counts then differ.
//
// graflip --put's program (conversion/put_arrays.h) is of its own text, for
// every screen, made for QBasic 1.1, QuickBASIC 4.5 and QB64: lines ended
// by CR LF, the last too. A few comment lines on the picture and its
// files, '$DYNAMIC, DEFINT A-Z, the SCREEN statement, the colours set
// (dialogue/basic_colours.h), one INTEGER array BAND%() DIMed for the
// largest band, then each band BLOADed into it and PUT with PSET at its
// place, and END.
//
// The names are filled in as the run formed them, but for the BLOAD strings
// and the SHELL line, where a folder in front is written with '\' for '/'
// (pics\SUNSET.sv1): on a DOS command line '/' starts a switch. The
// percent sign of i% is program text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/put_arrays.h"
#include "io/file_set.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "io/names.h"

namespace graflip {

// The example program's fixed name, in the current folder.
inline constexpr const char* example_program_name = "GRAFLIP.BAS";

struct ExampleProgram {
    std::vector<std::string> lines;
    std::string_view line_end;  // after every line but the last
};

// For the screens of four plane files (SCREEN 7, 8, 9, 12), and of one
// file (1, 2, 11, 13). The palette tells where colours an EGA or CGA shows
// are set with PALETTE or COLOR rather than HUEUP (see mode_texts.h).
ExampleProgram example_program_planes(const ScreenMode& mode, const Names& names, std::span<const Dac> palette);
ExampleProgram example_program_one_file(const ScreenMode& mode, const Names& names, std::span<const Dac> palette);
// For graflip --put, on any screen (the arrays' own).
ExampleProgram example_program_put(const Names& names, const PutArrays& arrays, std::span<const Dac> palette);

// A name as a DOS command line and BLOAD take it: '\' for each '/'.
std::string dos_path(std::string_view name);

// The program's bytes: its lines, each but the last followed by line_end.
std::string program_text(const ExampleProgram& program);

// Writes the mode's example program to path, put in place on its own
// (io/file_set.h); answers it.
Placed write_example_program(const std::string& path, const ScreenMode& mode, const Names& names,
                             std::span<const Dac> palette);
// The same for graflip --put's arrays.
Placed write_example_program(const std::string& path, const Names& names, const PutArrays& arrays,
                             std::span<const Dac> palette);

}  // namespace graflip
