// The GIF check: the size of its canvas (the logical screen) against the
// file's bytes.
//
// What it keeps away from stb: stb 2.27 allocates the canvas three times
// over (picture, background, history: 9 bytes a pixel) and clears it all
// before it decodes the first frame, and paints the background into every
// pixel that frame leaves out. A GIF of 40 bytes may claim a canvas of
// 16384 x 8192: a gigabyte and many seconds for one pixel of data. LZW
// codes reach at most 4096 pixels each and take at least 12 bits once they
// are that long, so no data paint more than 4096 pixels a byte; a canvas
// larger than that for the whole file is refused.
//
// The first frame alone is read (stbi__gif_load, not the animation
// loader), so the faults of stb's animated-GIF code (the 2023 advisories
// on stbi__load_gif_main and two_back) are never reached.
#include <string>

#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

constexpr uint64_t most_pixels_a_byte = 4096;

}  // namespace

std::string check_gif(std::span<const uint8_t> bytes)
{
    StbBytes in(bytes);
    in.skip(6);  // GIF87a or GIF89a, which stb_kind saw
    const int width = in.get16le();
    const int height = in.get16le();
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > most_pixels_a_byte * bytes.size())
        return "a damaged GIF (a " + std::to_string(width) + " x " + std::to_string(height) + " canvas in " +
               std::to_string(bytes.size()) + " bytes)";
    return {};
}

}  // namespace graflip::picture
