// One run of graflip-sprites, callable in-process: a sprite sheet in, the
// GET/PUT arrays of its sprites (with masks where it has transparent
// pixels) out in BSAVE files, with their palette and an example QBasic
// program (see options.h for the command line, sprite_files.h and
// sprite_program.h for the files).
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "dialogue/run_result.h"
#include "format/screen_mode.h"
#include "sprites/cells.h"
#include "sprites/frames.h"
#include "sprites/sprite_colours.h"

namespace graflip::sprites {

// args[0] is the program's name. The help, the version, notes and the
// report go to out; a refusal, after "graflip-sprites: ", to err. The
// result's status: 0 when the files were written (or after --help and
// --version), 1 when the sheet or a palette cannot be read, the cells do
// not fit the sheet or the screen, or a file cannot be written, 2 for
// wrong arguments, an output name that DOS or QBasic cannot take among
// them. The files are written all together or not at all.
RunResult sprites_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// What the web page shows of a run: the sprites as cut, each pixel's entry
// in the palette, once the colours are chosen and before the files are
// written.
using ShowSprites = std::function<void(const Cells& cells, const SpriteColours& colours, const ScreenMode& mode)>;

// What it plays of an animation, at the same point: each frame's box
// (boxes.sprites, each pixel's entry in colours) with its offset and delay.
using PlayFrames = std::function<void(const Cells& boxes, std::span<const FramePlace> places,
                                      const SpriteColours& colours, const ScreenMode& mode)>;

// The same run, handing the sprites to show on the way; an animation's
// frames go to `play` where it is given, else at the frame's size to `show`.
RunResult sprites_run_showing(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                              const ShowSprites& show, const PlayFrames& play = {});

}  // namespace graflip::sprites
