/*
 * Resizes an RGBA picture to exactly the size asked for, in one call to stb_image_resize, into a
 * new picture.
 */
#include "import/scale.h"

#include <new>

#include "stb_image_resize.h"

namespace graflip::import {

picture::Picture scale_picture(const picture::Picture& picture, Size size)
{
    picture::Picture out;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(4 * static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    // Rows are packed without gaps, 4 bytes a pixel, with alpha as channel 3.
    const int ok = stbir_resize_uint8_generic(
        picture.rgba.data(), picture.width, picture.height, 4 * picture.width,
        out.rgba.data(), out.width, out.height, 4 * out.width,
        4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_SRGB, nullptr);
    if (!ok) throw std::bad_alloc();
    return out;
}

}  // namespace graflip::import
