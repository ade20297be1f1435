// The size a picture takes on its screen.
//
// A picture that fits the screen keeps its size, pixel for pixel: it was
// drawn for that screen. A larger one is scaled down, as large as fits,
// keeping its shape as the monitor shows it. SCREEN 12's 640 x 480 fills a
// 4:3 monitor with square pixels; SCREEN 13's 320 x 200 fills the same
// monitor, so its pixels are 5 wide to 6 tall (4/320 : 3/200). A picture
// of W x H square pixels scaled by s across is then W s x H s 5/6 pixels:
//
//   s = min(320 / W, 200 / (H 5/6)) = min(320 / W, 240 / H)
//
// and a 640 x 480 picture becomes all of 320 x 200, with its circles round.
// With square_pixels the 5/6 is left out (s = min(320 / W, 200 / H)).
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
