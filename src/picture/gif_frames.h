// An animated GIF's frames as a viewer shows them: each drawn over the
// canvas as the frames before it left it, its transparent colour letting
// the canvas show through, then disposed of as its graphic control says
// (kept; its place cleared to transparent, as browsers clear it; or the
// canvas restored to what it was before the frame). The canvas starts
// transparent. A frame's pixels outside the canvas are left out.
//
// What the frames cost is bounded before one is decoded (gif_blocks.h
// counts them): a frame may cover no more pixels than the canvas, so that
// decoding them all does no more work than frames x canvas pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "picture/gif_blocks.h"
#include "picture/picture.h"

namespace graflip::picture {

// Hands the canvas, in RGBA, to `frame` as each frame leaves it, with the
// frame's delay in hundredths of a second as the file gives it; answers
// why the frames cannot be decoded, or empty.
std::string composite_gif(std::span<const uint8_t> bytes, const GifBlocks& blocks,
                          const std::function<void(const Picture& canvas, int delay)>& frame);

}  // namespace graflip::picture
