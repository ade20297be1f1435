// The TGA check: the header as stb 2.27 reads it (stbi__tga_load), and the
// picture data it will read.
//
// What it keeps away from stb:
//  - a plain (not run-length, not indexed, not 15/16-bit) picture whose
//    data end early: stb reads its rows with stbi__getn and does not look
//    at what it answers, so the rows past the end stay as the allocator
//    left them and are handed out as pixels (one of the 2023 stb_image
//    advisories); every other layout reads zeros past the end, and is
//    held to its data too, so that none is decoded from nothing;
//  - a run-length picture claimed far larger than its data can hold (each
//    packet of at least 2 bytes gives at most 128 pixels): stb allocates it
//    whole, and decodes it from zeros once the data run out.
#include <string>

#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

// stbi__tga_get_comp: the channels of a pixel, and whether it is 15/16-bit
// RGB, from its bits; 0 for a size stb does not read.
int channels(int bits, bool grey, bool& rgb16)
{
    rgb16 = false;
    switch (bits) {
        case 8: return 1;
        case 16:
            if (grey) return 2;
            rgb16 = true;
            return 3;
        case 15: rgb16 = true; return 3;
        case 24:
        case 32: return bits / 8;
        default: return 0;
    }
}

std::string walk(std::span<const uint8_t> bytes)
{
    StbBytes in(bytes);
    const int id_length = in.get8();
    const bool indexed = in.get8() != 0;
    int type = in.get8();
    const int palette_start = in.get16le();
    const int palette_length = in.get16le();
    const int palette_bits = in.get8();
    in.skip(4);  // origin
    const int width = in.get16le();
    const int height = in.get16le();
    const int bits = in.get8();
    in.get8();  // descriptor
    const bool rle = type >= 8;
    if (rle) type -= 8;
    bool rgb16 = false;
    const int n = indexed ? channels(palette_bits, false, rgb16) : channels(bits, type == 3, rgb16);
    if (n == 0) return "a pixel layout of none of the kinds read";
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);

    in.skip(static_cast<size_t>(id_length));
    if (indexed) {
        if (palette_length == 0) return "an empty palette";
        in.skip(static_cast<size_t>(palette_start));
        in.skip(static_cast<size_t>(palette_length) * static_cast<size_t>(rgb16 ? 2 : n));
    }
    const uint64_t left = in.left();
    if (rle) {
        if (pixels > 64 * left)
            return "a " + std::to_string(width) + " x " + std::to_string(height) + " picture in " +
                   std::to_string(left) + " bytes of data";
        return {};
    }
    const uint64_t per_pixel = indexed ? (bits == 8 ? 1 : 2) : rgb16 ? 2 : static_cast<uint64_t>(n);
    if (pixels * per_pixel > left) return "the picture data end early";
    return {};
}

}  // namespace

std::string check_tga(std::span<const uint8_t> bytes)
{
    const std::string why = walk(bytes);
    return why.empty() ? why : "a damaged TGA (" + why + ")";
}

}  // namespace graflip::picture
