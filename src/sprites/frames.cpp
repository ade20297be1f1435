/*
 * Brings a sheet's cells and a GIF's composited frames to one form: boxes cropped to the pixels
 * that show, each with its offset and delay. Both sources pass every frame through crop_to_box and
 * place, and push one sprite and one place for it, so the two vectors must stay the same length
 * and in the same order. whole_frames goes the other way and relies on that pairing to put each
 * box back at its offset.
 */
#include "sprites/frames.h"

#include <algorithm>

#include "format/fault.h"
#include "picture/gif_frames.h"

namespace graflip::sprites {

namespace {

using picture::Picture;

// Browsers play a GIF's delays of 0 and 1 hundredth as 10.
constexpr int shortest_gif_delay = 2;
constexpr int short_delay_plays_as = 10;
// TIMER ticks a second, 18.2, as 91 in 5 seconds.
constexpr int ticks_in_5_seconds = 91;
constexpr int ms_in_5_seconds = 5000;

FramePlace place(int x, int y, int ms)
{
    return {x, y, ms, timer_ticks(ms)};
}

}  // namespace

// Under 2 hundredths counts as 10, so 0 gives 100 ms while 2 gives 20 ms.
int gif_delay_ms(int hundredths)
{
    return 10 * (hundredths < shortest_gif_delay ? short_delay_plays_as : hundredths);
}

// Adding half the divisor before dividing rounds to the nearest tick: 100 ms gives 11600 / 5000,
// which is 2.
int timer_ticks(int ms)
{
    // ms is at most most_delay_ms, 655350: ms x 91 fits in an int with room.
    const int ticks = (ms * ticks_in_5_seconds + ms_in_5_seconds / 2) / ms_in_5_seconds;
    // 20 ms gives 4320 / 5000, which is 0, and is raised to 1.
    return std::max(ticks, 1);
}

Picture crop_to_box(const Picture& frame, int& x, int& y)
{
    // The box starts inside out, so the first pixel that shows sets all four sides; x1 still at -1
    // after the loops means that none did.
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int row = 0; row < frame.height; ++row) {
        const uint8_t* p = frame.pixel(0, row);
        for (int column = 0; column < frame.width; ++column, p += 4) {
            if (picture::transparent(p)) continue;
            x0 = std::min(x0, column);
            x1 = std::max(x1, column);
            y0 = std::min(y0, row);
            y1 = std::max(y1, row);
        }
    }
    if (x1 < 0) {
        x = y = 0;
        return Picture{1, 1, std::vector<uint8_t>(4, 0)};
    }
    x = x0;
    y = y0;
    // Both ends belong to the box, hence the + 1: columns 3 to 7 are 5 wide.
    Picture box{x1 - x0 + 1, y1 - y0 + 1, {}};
    box.rgba.reserve(4 * static_cast<size_t>(box.width) * static_cast<size_t>(box.height));
    for (int row = y0; row <= y1; ++row) {
        const uint8_t* from = frame.pixel(x0, row);
        box.rgba.insert(box.rgba.end(), from, from + 4 * static_cast<size_t>(box.width));
    }
    return box;
}

Frames frames_of_cells(const Picture& sheet, const CellPlan& plan, int delay_ms)
{
    const Cells cells = cut_cells(sheet, plan);
    Frames out;
    out.cells.width = cells.width;
    out.cells.height = cells.height;
    for (const Picture& cell : cells.sprites) {
        int x = 0, y = 0;
        out.cells.sprites.push_back(crop_to_box(cell, x, y));
        out.places.push_back(place(x, y, delay_ms));
    }
    return out;
}

Frames frames_of_gif(std::span<const uint8_t> bytes, const picture::GifBlocks& blocks, const std::string& name,
                     std::optional<int> delay_ms, const std::optional<Rgb>& key, size_t& keyed)
{
    Frames out;
    out.cells.width = blocks.width;
    out.cells.height = blocks.height;
    keyed = 0;
    Picture keyed_frame;
    const std::string fault = picture::composite_gif(bytes, blocks, [&](const Picture& canvas, int delay) {
        int x = 0, y = 0;
        if (key) {
            // The canvas is const, so the key is applied to a copy of it. `keyed` adds up over the
            // frames: a pixel of that colour standing through three frames counts three times.
            keyed_frame = canvas;
            keyed += make_transparent(keyed_frame, *key);
        }
        out.cells.sprites.push_back(crop_to_box(key ? keyed_frame : canvas, x, y));
        // A delay that is given is taken as it is, without the lengthening of short GIF delays.
        out.places.push_back(place(x, y, delay_ms ? *delay_ms : gif_delay_ms(delay)));
    });
    // Frames may already have been gathered when the fault is known; throwing drops them all, so
    // no partial animation gets out.
    if (!fault.empty()) fail(Subject::sheet, Kind::refused, name, name + ": a damaged GIF (" + fault + ")");
    return out;
}

// `cells` and `whole` are overwritten before the frames are read, so they must not be the objects
// passed in as `frames.cells` and `colours`. colours.entries needs one vector for each sprite,
// with an entry for each pixel of its box.
void whole_frames(const Frames& frames, const SpriteColours& colours, Cells& cells, SpriteColours& whole)
{
    cells = {};
    cells.width = frames.cells.width;
    cells.height = frames.cells.height;
    whole = colours;
    whole.entries.clear();
    const size_t width = static_cast<size_t>(cells.width);
    const size_t pixels = width * static_cast<size_t>(cells.height);
    for (size_t f = 0; f < frames.cells.sprites.size(); ++f) {
        const Picture& box = frames.cells.sprites[f];
        const FramePlace& at = frames.places[f];
        Picture frame{cells.width, cells.height, std::vector<uint8_t>(4 * pixels, 0)};
        std::vector<uint8_t> entries(pixels, 0);
        for (int y = 0; y < box.height; ++y) {
            // Offsets count pixels, so the entries use them directly and the RGBA bytes four times
            // over. In a frame 16 wide with the box at 3, 2, the box's row 1 starts at pixel 3 x
            // 16 + 3 = 51, byte 204.
            const size_t to = static_cast<size_t>(at.y + y) * width + static_cast<size_t>(at.x);
            const size_t from = static_cast<size_t>(y) * static_cast<size_t>(box.width);
            std::copy_n(box.pixel(0, y), 4 * static_cast<size_t>(box.width), frame.rgba.data() + 4 * to);
            std::copy_n(colours.entries[f].begin() + static_cast<std::ptrdiff_t>(from), box.width,
                        entries.begin() + static_cast<std::ptrdiff_t>(to));
        }
        cells.sprites.push_back(std::move(frame));
        whole.entries.push_back(std::move(entries));
    }
}

}  // namespace graflip::sprites
