// Reading a picture file of any kind graflip-import and graflip-sprites
// take into 8-bit RGBA.
//
// A PCX (first byte 10) is read by pcx_reader.h; everything else by
// stb_image (stb_decode.h): PNG, JPEG, GIF, BMP, TGA, binary PGM and PPM.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "format/fault.h"
#include "picture/picture.h"

namespace graflip::picture {

// The largest picture taken, in pixels (4 bytes each in memory), and a
// side of it.
inline constexpr uint64_t most_pixels = uint64_t{1} << 27;
inline constexpr int most_side = 32768;

// The picture in these bytes; on failure throws a Fault of `subject` (the
// input picture, or a sprite sheet) naming `name` and the reason.
Picture decode_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject = Subject::input);

// The same for a file: also a file that cannot be read, or is too large.
Picture read_picture(const std::string& path, Subject subject = Subject::input);

}  // namespace graflip::picture
