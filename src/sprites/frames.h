// The frames of an animation, each a sprite cropped to its own box (the
// bounding box of its pixels that are not transparent), with the box's
// offset from the frame's top left, so that frames of different sizes play
// in place; and each with its delay.
//
// They come from an animated GIF, composited as a viewer shows it
// (picture/gif_frames.h), with its delays, or from the cells of a sheet
// (--frames), in order, with --delay for each (100 ms by default). A frame
// with no pixel that shows is kept, as one transparent pixel at its top
// left, so that its delay still plays.
//
// Delays: a GIF's delay is in hundredths of a second; one under 2 plays as
// 10, as browsers play it. In the program a delay is whole TIMER ticks,
// 18.2 a second, the nearest and at least one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "picture/gif_blocks.h"
#include "picture/picture.h"
#include "sprites/cells.h"
#include "sprites/sprite_colours.h"

namespace graflip::sprites {

inline constexpr int default_delay_ms = 100;

// A GIF's delay, in hundredths of a second, as it plays, in milliseconds.
int gif_delay_ms(int hundredths);

// The TIMER ticks nearest `ms`, at least 1.
int timer_ticks(int ms);

struct FramePlace {
    int x = 0, y = 0;  // the box's offset
    int ms = 0;
    int ticks = 0;
};

// cells.width and .height are the frame's (the GIF's canvas, or a cell);
// each of cells.sprites is a frame's box.
struct Frames {
    Cells cells;
    std::vector<FramePlace> places;
};

// A frame cropped to its box; `x` and `y` take the box's offset.
picture::Picture crop_to_box(const picture::Picture& frame, int& x, int& y);

// The planned cells of the sheet as frames, each `delay_ms` long.
Frames frames_of_cells(const picture::Picture& sheet, const CellPlan& plan, int delay_ms);

// An animated GIF's frames (`blocks` from picture::walk_gif), each with its
// own delay, or `delay_ms` where given; the pixels of colour `key` made
// transparent in each composited frame before it is cropped, `keyed`
// taking how many. Throws a Fault naming `name` where the frames cannot be
// decoded.
Frames frames_of_gif(std::span<const uint8_t> bytes, const picture::GifBlocks& blocks, const std::string& name,
                     std::optional<int> delay_ms, const std::optional<Rgb>& key, size_t& keyed);

// The frames at full size again, each box at its offset in a transparent
// frame, and their pixels' entries likewise (0 round the box): for the web
// page, which shows frames as it shows cells.
void whole_frames(const Frames& frames, const SpriteColours& colours, Cells& cells, SpriteColours& whole);

}  // namespace graflip::sprites
