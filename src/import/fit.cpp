#include "import/fit.h"

#include <algorithm>
#include <cmath>

namespace graflip::import {

namespace {

// A pixel's height over its width on the monitor, as the fraction n / d.
struct Ratio {
    int n, d;
};

Ratio pixel_shape(const ScreenMode& mode, bool square_pixels)
{
    // The monitor over the screen's pixels: (monitor_height / rows) /
    // (monitor_width / width).
    if (square_pixels) return {1, 1};
    return {monitor_height * mode.width, monitor_width * mode.rows};
}

}  // namespace

bool fits(Size picture, const ScreenMode& mode)
{
    return picture.width <= mode.width && picture.height <= mode.rows;
}

Size fitted_size(Size picture, const ScreenMode& mode, bool square_pixels)
{
    if (fits(picture, mode)) return picture;
    const Ratio shape = pixel_shape(mode, square_pixels);
    const double across = static_cast<double>(mode.width) / picture.width;
    // Rows of the screen are shape.n / shape.d times taller than a pixel
    // is wide, so the picture needs fewer of them.
    const double rows_per_pixel = static_cast<double>(shape.d) / shape.n;
    const double down = static_cast<double>(mode.rows) / (picture.height * rows_per_pixel);
    const double s = std::min(across, down);
    const auto side = [](double v, int most) {
        return std::clamp(static_cast<int>(std::lround(v)), 1, most);
    };
    return {side(picture.width * s, mode.width), side(picture.height * s * rows_per_pixel, mode.rows)};
}

}  // namespace graflip::import
