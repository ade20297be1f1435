// The palette that --palette gives, for pictures that must share one.
//
// A file is a graflip palette file (.plt: 2, 4, 16 or 256 entries of 6-bit
// levels) or a PCX file whose colours graflip would write into its palette
// file: the 2, 4 or 16 in the header of a picture of a screen's layout (1
// bit x 1 plane, 2 bits x 1, 1 bit x 4 planes), or the 256 at the end of an
// 8-bit one, each component's top 6 bits. (graflip-import's --palette=vga,
// the VGA's own colours, is not a file: it takes them from
// format/vga_palette.h.)
#pragma once

#include <string>
#include <vector>

#include "format/palette_file.h"

namespace graflip::picture {

// The entries of a palette file or a PCX file, found whatever the case
// of its last part as graflip's input is; throws a Fault (of the palette) naming the file
// when it is neither or cannot be read.
std::vector<Dac> read_given_palette(const std::string& name);

}  // namespace graflip::picture
