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
#include "io/names.h"

namespace graflip {

// The fault for an error of the header tests, of the picture in `file`
// whose header bytes are these.
// asked: the screen asked for with --screen, or nullptr.
Fault header_refusal(Error code, const std::string& file, std::span<const uint8_t, pcx_header_size> bytes,
                     const ScreenMode* asked = nullptr);

// For an input that is not there: the names tried (the cut one, and the
// long one where it differs), and, where the name given or the name with a
// picture's extension (.png .jpg .jpeg .gif .bmp .tga .ppm .pgm, any case)
// is there, that file and the graflip-import command that makes a PCX of
// it, then graflip's.
std::string missing_input_refusal(const Names& names, std::string_view input_arg);

// A word as a shell takes it: as it is where it holds nothing a shell reads
// otherwise, else in single quotes (on Windows, double ones).
std::string shell_quoted(std::string_view word);

// A name as a shell takes it: one that begins with '-', which would be
// taken for an option, as ./NAME; then shell_quoted.
std::string shell_word(std::string_view name);

}  // namespace graflip
