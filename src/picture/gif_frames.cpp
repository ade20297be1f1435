/*
 * Plays the frames that walk_gif kept onto one RGBA canvas, which carries over from frame to
 * frame. Each frame is checked, decoded straight onto the canvas through a callback, handed to the
 * caller, and only then disposed of, so the caller sees it before its place is cleared or
 * restored.
 */
#include "picture/gif_frames.h"

#include <algorithm>

#include "picture/decode_count.h"
#include "picture/gif_lzw.h"

namespace graflip::picture {

namespace {

// The row of the frame that its n-th stored row is: in order, or in the
// four passes of interlacing (every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1).
int stored_row(int n, int height, bool interlaced)
{
    if (!interlaced) return n;
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // Rows in this pass, rounded up. For a height of 10 the passes hold 2, 1, 2 and 5 rows, so
        // stored row 3 passes over the first two and lands on row 2.
        const int rows = height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (n < rows) return starts[pass] + n * steps[pass];
        n -= rows;
    }
    return height;
}

std::string frame_fault(size_t n, const std::string& what)
{
    return "frame " + std::to_string(n + 1) + " " + what;
}

}  // namespace

// A frame that is refused ends the run, but the frames before it have already been handed over.
std::string composite_gif(std::span<const uint8_t> bytes, const GifBlocks& blocks,
                          const std::function<void(const Picture& canvas, int delay)>& frame)
{
    count_decode();
    const size_t canvas_pixels = static_cast<size_t>(blocks.width) * static_cast<size_t>(blocks.height);
    Picture canvas{blocks.width, blocks.height, std::vector<uint8_t>(4 * canvas_pixels, 0)};
    std::vector<uint8_t> before;
    for (size_t n = 0; n < blocks.frames.size(); ++n) {
        const GifFrame& f = blocks.frames[n];
        const size_t pixels = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
        // Compares areas, not sides: a 20 x 5 frame passes on a 10 x 10 canvas, and its overhang
        // is dropped pixel by pixel below.
        if (pixels > canvas_pixels) return frame_fault(n, "is larger than the canvas");
        if (f.colours == 0 && pixels > 0) return frame_fault(n, "has no colour table");
        if (pixels > 0 && (f.code_size < 1 || f.code_size > gif_most_code_size))
            return frame_fault(n, "has an LZW code size of " + std::to_string(f.code_size));
        // Must be taken before the first pixel is drawn, as disposal 3 puts this copy back.
        if (f.disposal == 3) before = canvas.rgba;

        size_t at = 0;
        const uint8_t* table = bytes.data() + f.colours_at;
        decode_gif_lzw(bytes, f.data_at, f.code_size, pixels, [&](uint8_t entry) {
            const int x = f.left + static_cast<int>(at % static_cast<size_t>(f.width));
            const int y = f.top + stored_row(static_cast<int>(at / static_cast<size_t>(f.width)), f.height, f.interlaced);
            // Advances before the test below, so that a transparent or outside pixel still uses up
            // its position.
            ++at;
            if (entry == f.transparent || x >= blocks.width || y >= blocks.height) return;
            uint8_t* p = canvas.rgba.data() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(blocks.width) + static_cast<size_t>(x));
            // An entry past the table, which no encoder writes, is black.
            const bool in_table = entry < f.colours;
            p[0] = in_table ? table[3 * entry] : 0;
            p[1] = in_table ? table[3 * entry + 1] : 0;
            p[2] = in_table ? table[3 * entry + 2] : 0;
            p[3] = 255;
        });
        // The canvas is passed by reference and changes afterwards; a caller that keeps a frame
        // must copy it.
        frame(canvas, f.delay);

        if (f.disposal == 2) {
            const int x1 = std::min(blocks.width, f.left + f.width), y1 = std::min(blocks.height, f.top + f.height);
            for (int y = f.top; y < y1; ++y)
                for (int x = f.left; x < x1; ++x)
                    std::fill_n(canvas.rgba.data() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(blocks.width) + static_cast<size_t>(x)), 4, 0);
        } else if (f.disposal == 3) {
            canvas.rgba = before;
        }
    }
    return {};
}

}  // namespace graflip::picture
