// The blocks of a GIF file, walked without decoding a pixel: the canvas
// (its logical screen), the colour tables, and for each frame its place,
// its graphic control (disposal, transparent colour, delay) and where its
// LZW data start.
//
//   header          GIF87a or GIF89a
//   screen          width, height (16 bits each), flags, background, aspect;
//                   a global colour table of 2^(n+1) entries where the
//                   flags say so
//   then blocks     0x21 an extension: its label, then sub-blocks (a byte of
//                   length, then that many bytes) up to one of length 0;
//                   label 0xF9, the graphic control, holds the next frame's
//                   disposal, delay (hundredths of a second) and
//                   transparent colour
//                   0x2C a frame: left, top, width, height, flags (a local
//                   colour table, interlacing), the table, the LZW code
//                   size, then the data in sub-blocks
//                   0x3B the end
//
// A GIF's header holds no frame count: this walk counts them, so that what
// the frames cost is reckoned before one is decoded. A byte between blocks
// that opens none is passed over, as Pillow passes over it; a file that
// ends between blocks ends its frames there, and one that ends inside a
// block is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graflip::picture {

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int transparent = -1;  // the transparent colour's entry, or -1 for none
    int disposal = 0;      // 0 and 1 keep the frame, 2 clears its place, 3 restores what was there
    int delay = 0;         // hundredths of a second, as the file gives it
    size_t colours_at = 0;  // the frame's colour table: the local one, else the global one
    int colours = 0;        // its entries, 0 for none
    int code_size = 0;      // the LZW minimum code size
    size_t data_at = 0;     // the first sub-block of its data
};

struct GifBlocks {
    int width = 0, height = 0;
    size_t frame_count = 0;          // every frame the file holds
    std::vector<GifFrame> frames;    // the first of them, as many as were asked for
};

// True for bytes that begin as a GIF file does.
bool is_gif(std::span<const uint8_t> bytes);

// The blocks of a GIF, keeping at most `most_frames` frames (all are
// counted); the reason it is refused, or empty.
std::string walk_gif(std::span<const uint8_t> bytes, GifBlocks& blocks, size_t most_frames);

}  // namespace graflip::picture
