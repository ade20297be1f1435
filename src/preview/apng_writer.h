// An animated PNG (APNG) of indexed screens, all of one size, which
// plays them in turn, for ever: a PNG that a viewer without APNG shows as
// its first screen. After png_writer.h's head (IHDR, PLTE, tEXt):
//
//   acTL  the number of frames, 4 bytes; how many times they play, 4 bytes:
//         0, for ever
//   fcTL  before each frame, 26 bytes: its sequence number, its width,
//         height, x and y on the canvas, its delay as a fraction (2 bytes
//         over 2: hundredths of a second here), the dispose op 0 (the
//         canvas is left as the frame left it) and the blend op 0 (the
//         frame's pixels replace the canvas's)
//   IDAT  the first frame, the whole canvas, as a still PNG holds it
//   fdAT  every later frame: its sequence number, then the zlib stream of
//         its rows, which are only those of the box round the pixels that
//         differ from the frame before (one pixel where none do)
//   IEND
//
// Sequence numbers count the fcTL and fdAT chunks from 0. Every number is
// big-endian; every chunk goes through format/png_chunk.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "preview/colours.h"
#include "preview/screen.h"

namespace graflip::preview {

// count frames, each given by frame(k) when it is written, with its delay
// in hundredths of a second (delays[k], 1 to 65535); every pixel's colour
// number below colours.size(). Fails as encode_png does.
std::vector<uint8_t> encode_apng(size_t count, const std::function<Screen(size_t)>& frame,
                                 const std::vector<uint16_t>& delays, const std::vector<Rgb>& colours);

}  // namespace graflip::preview
