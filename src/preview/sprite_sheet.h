// The sprites of graflip-sprites' files shown as a sheet: each drawn as
// its example program draws it, its mask PUT with AND and the sprite with
// OR, on colour 0, so that a transparent pixel shows colour 0; left to
// right, `sheet_gap` pixels apart and from the edges, a new row where the
// next would pass the screen's width.
//
// The files hold arrays back to back from element 0 (format/get_array.h),
// every one of the same width and height, a sprite and, where the set has
// masks, its mask after it. The files say nothing of masks; a set has them
// where every second array is one as graflip-sprites makes it: each pixel
// all bits set or all clear, every padding bit set, and the sprite before
// it 0 wherever it is set; and where every file holds pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "preview/screen.h"

namespace graflip::preview {

inline constexpr int sheet_gap = 4;

struct SpriteSet {
    int width = 0;
    int height = 0;
    bool masked = false;
    std::vector<std::vector<uint8_t>> sprites;  // each one's colour numbers, row by row
};

// The set in these files as the mode's arrays, or nothing, with why, where
// they hold none. Fails where a file cannot be read or is no whole BSAVE
// file.
std::optional<SpriteSet> read_sprite_set(const ScreenMode& mode, const std::vector<std::string>& files,
                                         std::string& why);

// The sheet of the set's sprites.
Screen sprite_sheet(const ScreenMode& mode, const SpriteSet& set);

}  // namespace graflip::preview
