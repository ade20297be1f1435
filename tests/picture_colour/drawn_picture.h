// A picture drawn by a function of each pixel's place, for the tests of
// the colour step and of graflip-import.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "picture/picture.h"

namespace graflip::picture::test {

using Rgba = std::array<uint8_t, 4>;

inline Picture make_picture(int width, int height, const std::function<Rgba(int, int)>& colour)
{
    Picture p{width, height, {}};
    p.rgba.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            p.rgba.insert(p.rgba.end(), c.begin(), c.end());
        }
    return p;
}

}  // namespace graflip::picture::test
