// The size a picture takes on its screen.
//
// A picture that fits the screen keeps its size, pixel for pixel: it was
// drawn for that screen. A larger one is scaled down, as large as fits,
// keeping its shape as the monitor shows it. Every screen fills a 4:3
// monitor, so a pixel of a screen of W x R pixels is 4/W wide and 3/R
// tall: square for 640 x 480 (SCREEN 11, 12), 5 wide to 6 tall for
// 320 x 200 (SCREEN 1, 7, 13), 5 to 12 for 640 x 200 (SCREEN 2, 8), 35 to
// 48 for 640 x 350 (SCREEN 9). A picture of w x h square pixels scaled by
// s across is then w s x h s p pixels, p = 4 R / 3 W (a pixel's width over
// its height), and
//
//   s = min(W / w, R / (h p))
//
// so a 640 x 480 picture becomes all of 320 x 200 or 640 x 350, with its
// circles round. With square_pixels p is 1 (s = min(W / w, R / h)).
#pragma once

#include "format/screen_mode.h"

namespace graflip::import {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

bool fits(Size picture, const ScreenMode& mode);

// The scaled size, each side rounded to the nearest pixel and at least 1.
Size fitted_size(Size picture, const ScreenMode& mode, bool square_pixels);

}  // namespace graflip::import
