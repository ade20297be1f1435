// The colours of the picture, as 8-bit red, green, blue.
//
// Pictures of 2, 4 and 16 colours carry them in the PCX header; SCREEN 13
// pictures their 256 in the last 768 bytes of the file. The 12 in front of
// those is not looked at for the colours, which are where they belong
// without it; the picture data end before it all the same (see
// graflip/run.cpp), so a file written without the 12 loses its last data
// byte and is refused. A picture of 2 or 4 colours whose colours in use
// would show as one has CGA settings in the header, not colours (as PC
// Paintbrush writes it): it gets the screen's own (format/pcx_colours.h).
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

// 3 bytes for each of the mode's entries, as the file holds them. Reads
// the colour table without moving the input's forward position; a table
// that cannot be read ends the run (read_input).
std::vector<uint8_t> picture_colours(const PcxHeader& header, const ScreenMode& mode, InputFile& input);

// Whether the palette file waits for the picture to be read: a picture for
// a screen whose header colours stand only where those in use stay apart
// (ScreenMode::header_colours_checked: 2 or 4 colours), which tells colours
// from CGA settings.
bool palette_needs_picture(const ScreenMode& mode);

// The colours for the palette file once the picture is read, `held` as
// picture_colours() gave them: the same, but for a picture of 2 or 4
// colours, whose pixels have colours_seen (bit v for colour v).
std::vector<uint8_t> palette_colours(std::vector<uint8_t> held, const PcxHeader& header, const ScreenMode& mode,
                                     uint32_t colours_seen);

}  // namespace graflip
