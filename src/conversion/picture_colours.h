// The colours of the picture, as 8-bit red, green, blue.
//
// SCREEN 12 pictures carry their 16 in the PCX header; SCREEN 13 pictures
// their 256 in the last 768 bytes of the file. The 12 in front of those is
// not looked at for the colours, which are where they belong without it;
// the picture data end before it all the same (see graflip/run.cpp), so a
// file written without the 12 loses its last data byte and is refused.
#pragma once

#include <cstdint>
#include <vector>

#include "format/pcx_header.h"
#include "format/screen_mode.h"
#include "io/input_file.h"

namespace graflip {

// The shortest input that can hold a picture of the mode: its header, and
// the colour table where the mode keeps it at the end.
uint64_t shortest_picture_file(const ScreenMode& mode);

// 48 or 768 bytes. Reads the colour table without moving the input's
// forward position; a table that cannot be read ends the run (read_input).
std::vector<uint8_t> picture_colours(const PcxHeader& header, const ScreenMode& mode, InputFile& input);

}  // namespace graflip
