// The palette that --palette gives, for pictures that must share one.
//
// A file is a graflip palette file (.plt: 16 or 256 entries of 6-bit
// levels) or a PCX file whose colours graflip would write into its palette
// file: the 16 in the header of a 1 bit x 4 planes picture, or the 256 at
// the end of an 8-bit one, each component's top 6 bits. "vga" is the VGA's
// own 16 or 256 colours, which need no palette loader at all.
#pragma once

#include <string>
#include <vector>

#include "format/palette_file.h"

namespace graflip::picture {

// The 16 or 256 entries of a palette or PCX file; throws a Failure naming
// the file when it is neither or cannot be read.
std::vector<Dac> read_given_palette(const std::string& path);

}  // namespace graflip::picture
