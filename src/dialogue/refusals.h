// Why graflip refuses a picture, said on standard error after the fixed
// message: the file, what was found, and what to do about it, e.g.
//
//   P16.PCX: 8 bits in 1 plane, 640 x 480; a 256-colour picture is at most
//   320 x 200; graflip-import -16 makes a 16-colour PCX of it
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "format/errors.h"
#include "format/pcx_header.h"

namespace graflip {

// For an error of the header tests, of the picture in `file` whose header
// bytes are these.
std::string header_refusal(Error code, const std::string& file, std::span<const uint8_t, pcx_header_size> bytes);

}  // namespace graflip
