// Reading a picture file of any kind graflip-import and graflip-sprites
// take into 8-bit RGBA.
//
// A PCX (first byte 10) is read by pcx_reader.h; everything else by
// stb_image (stb_decode.h): PNG, JPEG, GIF, BMP, TGA, binary PGM and PPM.
//
// Reading goes in two steps, so that a program can reckon what a picture
// will cost before it spends it: check_picture walks the file's structure
// and reads its size from the header, refusing what is damaged or too
// large, and decode_checked decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/fault.h"
#include "picture/decode_count.h"
#include "picture/picture.h"

namespace graflip::picture {

// The largest picture taken, in pixels (4 bytes each in memory), and a
// side of it. The pixels are bounded so that decoding stays within 256 MiB
// of the picture's own RGBA: stb_image holds up to 20 bytes a pixel while it
// decodes (an interlaced 16-bit PNG: the inflated rows, a pass, the
// picture at 16 bits), and the RGBA copy comes after those are freed.
inline constexpr uint64_t most_pixels = uint64_t{3} << 22;  // 12582912, such as 4096 x 3072
inline constexpr int most_side = 32768;

// The whole file; throws a Fault of `subject` for a file that cannot be
// read or is too large.
std::vector<uint8_t> read_picture_file(const std::string& path, Subject subject = Subject::input);

// A picture whose checks have passed, its size from its header, nothing
// decoded yet. It refers to the bytes it was checked from, which must
// outlive it.
struct CheckedPicture {
    std::span<const uint8_t> bytes;
    std::vector<uint8_t> mended;  // a PNG's mended copy (stb_checks.h), decoded in place of bytes
    bool pcx = false;
    int width = 0;
    int height = 0;
    std::string name;
    Subject subject = Subject::input;
};

// The checks of the picture's kind and its size; on failure throws a Fault
// of `subject` naming `name` and the reason.
CheckedPicture check_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject = Subject::input);

// The checked picture decoded; throws as check_picture does.
Picture decode_checked(const CheckedPicture& checked);

// Both steps on these bytes.
Picture decode_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject = Subject::input);

// The same for a file: also a file that cannot be read, or is too large.
Picture read_picture(const std::string& path, Subject subject = Subject::input);

}  // namespace graflip::picture
