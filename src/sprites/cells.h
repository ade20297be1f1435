// Cutting a sprite sheet into its sprites.
//
// The sheet is a grid of cells of one size, `gap` pixels apart across and
// down and none round the edge, so that a sheet of C x R cells is
// C W + (C - 1) gap pixels wide and R H + (R - 1) gap tall. The cells are
// taken left to right, top to bottom; without a count, the first cell that
// is all transparent ends the sprites, with one, exactly that many are
// taken, empty ones too. Without a cell size the whole sheet is one sprite.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "sprites/options.h"

namespace graflip::sprites {

struct Cells {
    int width = 0;
    int height = 0;
    std::vector<picture::Picture> sprites;
    std::string note;  // cells with pixels left out after the empty one, or empty
};

// Every pixel of colour `key` made transparent (alpha 0); answers how many.
size_t make_transparent(picture::Picture& sheet, const Rgb& key);

// The sprites of the sheet; throws a Failure (status 1) naming `name` when
// the cells do not divide the sheet evenly, when there are fewer than
// `count`, or when the first cell is empty.
Cells cut_sheet(const picture::Picture& sheet, const std::string& name, std::optional<CellSize> cell, int gap,
                std::optional<int> count);

}  // namespace graflip::sprites
