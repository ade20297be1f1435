// Decoding PNG, JPEG, GIF (its first frame), BMP, TGA and binary PGM/PPM
// with stb_image, into 8-bit RGBA. A 16-bit PNG keeps the high byte of each
// sample; grey becomes equal red, green and blue; a palette PNG's tRNS, a
// GIF's transparent colour and every alpha channel give the alpha. Each
// file is first walked by the check for its kind (stb_checks.h), which
// keeps hostile files away from the faults of Debian's stb 2.27.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace graflip::picture {

// The checks of the bytes' kind (stb_checks.h), then the picture's size
// from its header; false, with `fault` saying why, when stb cannot read
// them or the picture is larger than read_picture.h allows. A PNG may come
// back mended: then `mended` is what stb is to decode.
bool stb_size(std::span<const uint8_t> bytes, std::vector<uint8_t>& mended, int& width, int& height, std::string& fault);

// Bytes that stb_size passed (or the mended copy) decoded; false, with
// `fault` saying why, when stb cannot decode them. stb's picture is widened
// into `picture` once stb has freed what it used on the way.
bool decode_with_stb(std::span<const uint8_t> bytes, Picture& picture, std::string& fault);

}  // namespace graflip::picture
