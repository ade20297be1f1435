// For tests: how many pictures, and animated GIFs, this process has
// decoded, so that a test can tell that what a file's header refuses is
// refused before the file is decoded.
#pragma once

#include <cstddef>

namespace graflip::picture {

size_t pictures_decoded();

// Counts one decode: read_picture.h's, and gif_frames.h's of all the
// frames of one GIF.
void count_decode();

}  // namespace graflip::picture
