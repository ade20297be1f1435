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

// Where the sprites lie on the sheet and how many there are, found first
// from the sheet's size alone (before it is decoded), then by looking at
// its pixels: nothing is copied out of it yet, so that what the sprites
// will cost is reckoned before it is spent.
struct CellPlan {
    int width = 0;       // of each sprite
    int height = 0;
    int across = 1;      // cells in a row of the sheet
    int gap = 0;
    size_t count = 0;    // the sprites taken (from the size alone: --count, or every cell)
    bool whole_sheet = false;  // no --cell: the sheet is one sprite
    bool masked = false;  // a pixel of theirs is transparent
    std::string note;    // cells with pixels left out after the empty one, or empty
};

// The sprites cut: each of the cells' size, or, for an animation's frames
// (frames.h), each its own box within a frame of width x height.
struct Cells {
    int width = 0;
    int height = 0;
    std::vector<picture::Picture> sprites;
};

// Every pixel of colour `key` made transparent (alpha 0); answers how many.
size_t make_transparent(picture::Picture& sheet, const Rgb& key);

// The cells of a sheet of this size; throws a Fault naming `name` when
// they do not divide the sheet evenly or there are fewer than `count`.
CellPlan plan_grid(int sheet_width, int sheet_height, const std::string& name, std::optional<CellSize> cell, int gap,
                   std::optional<int> count);

// The sprites among the planned cells, by their pixels: without a count
// (`counted` false) the first empty cell ends them; whether any is masked,
// and a note on cells left out. Throws when the first cell, or the whole
// sheet, is empty.
void find_sprites(const picture::Picture& sheet, const std::string& name, CellPlan& plan, bool counted);

// Both: the sprites' places; throws a Fault naming `name` when the cells
// do not divide the sheet evenly, when there are fewer than `count`, or
// when the first cell is empty.
CellPlan plan_cells(const picture::Picture& sheet, const std::string& name, std::optional<CellSize> cell, int gap,
                    std::optional<int> count);

// The planned sprites, copied out of the sheet.
Cells cut_cells(const picture::Picture& sheet, const CellPlan& plan);

// For tests: how many cells this process has copied out of sheets.
size_t cells_copied();

}  // namespace graflip::sprites
