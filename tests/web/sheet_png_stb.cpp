// The sprite tests' sheets as PNG files where there is no libpng (the web
// build, or a machine without libpng-dev): written by stb_image_write
// (Debian's libstb-dev), which the picture readers' stb_image reads back as
// libpng's files.
#include <stdexcept>

#include "sprites/support.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace graflip::sprites::test {

void write_png(const picture::Picture& sheet, const std::string& path)
{
    if (!stbi_write_png(path.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace graflip::sprites::test
