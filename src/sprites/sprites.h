// One run of graflip-sprites, callable in-process: a sprite sheet in, the
// GET/PUT arrays of its sprites (with masks where it has transparent
// pixels) out in BSAVE files, with their palette and an example QBasic
// program (see options.h for the command line, sprite_files.h and
// sprite_program.h for the files).
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace graflip::sprites {

// args[0] is the program's name. The help, the version and the report go
// to out; notes and errors, after "graflip-sprites: ", to err. Answers the
// exit status: 0 when the files were written (or after --help and
// --version), 1 when the sheet or a palette cannot be read, the cells do
// not fit the sheet or the screen, or a file cannot be written, 2 for
// wrong arguments, an output name that DOS or QBasic cannot take among
// them. The files are written all together or not at all.
int sprites_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace graflip::sprites
