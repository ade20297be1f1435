// The sheets of the tests as PNG files, written by libpng.
#include <png.h>

#include <stdexcept>

#include "support.h"

namespace graflip::sprites::test {

void write_png(const picture::Picture& sheet, const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(sheet.width);
    image.height = static_cast<png_uint_32>(sheet.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, sheet.rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

}  // namespace graflip::sprites::test
