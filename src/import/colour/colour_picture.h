// The colour step's old place, before it moved below the programs into
// picture/colour/ (graflip::picture). Only bench/import_quality.cpp still
// takes it from here, under these names and the library name
// graflip_import_colour (see the top CMakeLists.txt); once it takes
// picture/colour/colour_picture.h and graflip_picture_colour, this file
// and that name go.
#pragma once

#include "picture/colour/colour_picture.h"

namespace graflip::import {

using picture::ColouredPicture;
using picture::ColourRequest;
using picture::Dither;
using picture::Picture;
using picture::colour_picture;
using picture::count_colours;

}  // namespace graflip::import
