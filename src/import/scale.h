// Scaling a picture down with stb_image_resize: the Mitchell-Netravali
// filter (sharper than area averaging, with no visible ringing), in linear
// light (the sRGB curve undone, so that fine light and dark detail
// averages to the brightness the eye sees, not darker), alpha
// premultiplied (a transparent pixel's colour does not bleed into its
// neighbours), edges clamped.
#pragma once

#include "import/fit.h"
#include "picture/picture.h"

namespace graflip::import {

picture::Picture scale_picture(const picture::Picture& picture, Size size);

}  // namespace graflip::import
