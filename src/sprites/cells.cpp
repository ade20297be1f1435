/*
 * Turns a sheet's size and pixels into a plan of where its sprites lie, then copies them out.
 * plan_grid works from the size alone and refuses a grid that does not fit; find_sprites then
 * reads the pixels and lowers the planned count to the sprites really taken; plan_cells runs the
 * two in that order. cut_cells trusts the finished plan and checks no bounds, so a plan must be
 * used with a sheet of the size it was made for. A key colour has to be made transparent before
 * find_sprites runs, since emptiness is judged by transparent pixels.
 */
#include "sprites/cells.h"

#include "console/text.h"
#include "format/fault.h"

namespace graflip::sprites {

namespace {

using picture::Picture;

// Cells of `cell` pixels, `gap` apart, along a side of the sheet: how many,
// or 0 when they do not fill it exactly.
int cells_along(int side, int cell, int gap)
{
    // Adding one gap to the side gives the last cell a gap too, so that n cells take exactly n
    // (cell + gap). With a side of 70, cells of 16 and a gap of 2, 72 divides by 18 and gives 4
    // cells; a side of 72 gives 74, which leaves 2 over and is refused.
    if (side < cell || (side + gap) % (cell + gap) != 0) return 0;
    return (side + gap) / (cell + gap);
}

// What the cells would need along a side they do not fill: "across, 4
// cells take 96 pixels and 5 take 120".
std::string side_fault(const char* direction, int side, int cell, int gap)
{
    // The division rounds down, so this is the largest number of cells that fits; for a side of
    // 100 with cells of 24 and no gap it is 4, and the message offers 96 and 120 pixels as the
    // nearest sizes.
    const int fewer = (side + gap) / (cell + gap);
    // n cells have n - 1 gaps between them: 3 cells of 16 with a gap of 2 take 52 pixels.
    const auto span = [&](int n) { return n * cell + (n - 1) * gap; };
    std::string s = std::string(direction) + ", ";
    // With no cell fitting, the smaller span would be that of 0 cells, which means nothing, so
    // only the size of one cell is told.
    if (fewer == 0) return s + "one cell takes " + std::to_string(cell) + " pixels";
    return s + std::to_string(fewer) + (fewer == 1 ? " cell takes " : " cells take ") + std::to_string(span(fewer)) +
           " pixels and " + std::to_string(fewer + 1) + " take " + std::to_string(span(fewer + 1));
}

// Adds up over every call of cut_cells and is not reset here, so a test has to compare the count
// before and after.
size_t copied = 0;

// Whether every pixel of the w x h cell at x0, y0 is transparent; `any`
// tells whether one of them is.
bool all_transparent(const Picture& sheet, int x0, int y0, int w, int h, bool& any)
{
    // The loops do not stop at the first pixel that shows, as a transparent one may still follow
    // and must set `any`. `any` is only ever set to true here, so the caller has to start it at
    // false.
    bool all = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = sheet.pixel(x0, y0 + y);
        for (int x = 0; x < w; ++x, p += 4) {
            if (picture::transparent(p)) any = true;
            else all = false;
        }
    }
    return all;
}

// Copies row by row, since a cell's rows are not next to each other in the sheet. The whole
// rectangle must lie within the sheet.
Picture cell_at(const Picture& sheet, int x0, int y0, int width, int height)
{
    Picture p{width, height, {}};
    p.rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = sheet.pixel(x0, y0 + y);
        p.rgba.insert(p.rgba.end(), row, row + static_cast<size_t>(width) * 4);
    }
    return p;
}

}  // namespace

// Only alpha is cleared and the colour bytes stay as they were, so a pixel of the key colour that
// was transparent already is counted too.
size_t make_transparent(Picture& sheet, const Rgb& key)
{
    size_t n = 0;
    for (size_t i = 0; i < sheet.rgba.size(); i += 4)
        if (sheet.rgba[i] == key[0] && sheet.rgba[i + 1] == key[1] && sheet.rgba[i + 2] == key[2]) {
            sheet.rgba[i + 3] = 0;
            ++n;
        }
    return n;
}

CellPlan plan_grid(int sheet_width, int sheet_height, const std::string& name, std::optional<CellSize> cell, int gap,
                   std::optional<int> count)
{
    CellPlan plan;
    // One sprite of the sheet's own size: `across` stays 1 and `gap` 0 from CellPlan's defaults,
    // which makes cut_cells place it at 0, 0. A gap or count passed in has no effect.
    if (!cell) {
        plan.width = sheet_width;
        plan.height = sheet_height;
        plan.count = 1;
        plan.whole_sheet = true;
        return plan;
    }
    plan.width = cell->width;
    plan.height = cell->height;
    plan.gap = gap;
    const int across = cells_along(sheet_width, cell->width, gap);
    const int down = cells_along(sheet_height, cell->height, gap);
    if (across == 0 || down == 0) {
        std::string why = name + ": the sheet is " + size_text(sheet_width, sheet_height) +
                          " pixels, not a whole number of " + size_text(cell->width, cell->height) + " cells";
        if (gap > 0) {
            why += ' ';
            why += std::to_string(gap);
            why += gap == 1 ? " pixel apart" : " pixels apart";
        }
        // Both directions are told in one message when both are wrong, so that the user can mend
        // the sheet in one go.
        why += ": ";
        if (across == 0) why += side_fault("across", sheet_width, cell->width, gap);
        if (across == 0 && down == 0) why += "; ";
        if (down == 0) why += side_fault("down", sheet_height, cell->height, gap);
        fail(Subject::cell, Kind::refused, name, why);
    }
    plan.across = across;
    // Each side is at most most_side, so the product fits in 64 bits.
    const size_t cells = static_cast<size_t>(across) * static_cast<size_t>(down);
    if (count && static_cast<size_t>(*count) > cells)
        fail(Subject::cell, Kind::refused, name,
             name + ": the sheet holds " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " of " +
                 size_text(cell->width, cell->height) + ", fewer than --count=" + std::to_string(*count));
    // Still an upper limit when no count was given: find_sprites may lower it once it has seen the
    // pixels.
    plan.count = count ? static_cast<size_t>(*count) : cells;
    return plan;
}

// plan.count is the limit on entry and the number of sprites taken on return, so a second run on
// the same plan would look only at the cells the first one kept.
void find_sprites(const Picture& sheet, const std::string& name, CellPlan& plan, bool counted)
{
    if (plan.whole_sheet) {
        if (all_transparent(sheet, 0, 0, sheet.width, sheet.height, plan.masked))
            fail(Subject::sheet, Kind::refused, name, name + ": the picture is all transparent: no sprite to make");
        return;
    }
    const size_t wanted = plan.count;
    const size_t across = static_cast<size_t>(plan.across);
    plan.count = 0;
    plan.masked = false;
    size_t ended_at = 0;
    bool ended = false;
    size_t left_out = 0;
    for (size_t i = 0; i < wanted; ++i) {
        bool any = false;
        const bool empty = all_transparent(sheet, static_cast<int>(i % across) * (plan.width + plan.gap),
                                           static_cast<int>(i / across) * (plan.height + plan.gap), plan.width,
                                           plan.height, any);
        // Cells after the end are still looked at, but only to count those with pixels for the
        // note. Of 8 cells with the third empty and two later ones drawn, 2 sprites are taken and
        // the note says that cell 3 of 8 ends them and 2 cells are left out.
        if (ended) {
            left_out += empty ? 0 : 1;
            continue;
        }
        if (empty && !counted) {
            if (i == 0)
                fail(Subject::cell, Kind::refused, name, name + ": the first cell is all transparent: no sprite to make");
            ended_at = i;
            ended = true;
            continue;
        }
        // Reached only for a cell that is taken: were `any` merged earlier, the empty cell that
        // ends the sprites would make them masked though none of them has a transparent pixel.
        plan.masked = plan.masked || any;
        ++plan.count;
    }
    // Empty cells that merely fill up the end of the sheet give no note.
    if (left_out > 0)
        plan.note = "cell " + std::to_string(ended_at + 1) + " of " + std::to_string(wanted) +
                    " is all transparent and ends the sprites; " + std::to_string(left_out) +
                    (left_out == 1 ? " cell after it that holds pixels is" : " cells after it that hold pixels are") +
                    " left out (--count=N takes N cells, empty ones too)";
}

CellPlan plan_cells(const Picture& sheet, const std::string& name, std::optional<CellSize> cell, int gap,
                    std::optional<int> count)
{
    CellPlan plan = plan_grid(sheet.width, sheet.height, name, cell, gap, count);
    find_sprites(sheet, name, plan, cell && count);
    return plan;
}

// Cell i lies in column i % across and row i / across, each step being a cell and its gap. With 4
// across, cells of 16x16 and a gap of 2, cell 6 is in column 2 of row 1, at 36, 18. `across` must
// not be 0, which plan_grid sees to.
Cells cut_cells(const Picture& sheet, const CellPlan& plan)
{
    Cells out;
    out.width = plan.width;
    out.height = plan.height;
    out.sprites.reserve(plan.count);
    for (size_t i = 0; i < plan.count; ++i) {
        const int x0 = static_cast<int>(i % static_cast<size_t>(plan.across)) * (plan.width + plan.gap);
        const int y0 = static_cast<int>(i / static_cast<size_t>(plan.across)) * (plan.height + plan.gap);
        out.sprites.push_back(cell_at(sheet, x0, y0, plan.width, plan.height));
        ++copied;
    }
    return out;
}

size_t cells_copied()
{
    return copied;
}

}  // namespace graflip::sprites
