#include "picture/colour/shared_palette.h"

#include <algorithm>
#include <optional>

#include "format/fault.h"
#include "picture/colour/kept_entries.h"
#include "picture/colour/pooled_cells.h"
#include "picture/colour/quantise.h"

namespace graflip::picture {

namespace {

// Whether the colour is one of the colours.
bool holds(std::span<const Dac> colours, const Dac& colour)
{
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// A colour as the notes give it: "63,0,63".
std::string levels(const Dac& d)
{
    return std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]);
}

// The cells whose colour is not kept.
CubeCells without_kept(const CubeCells& cells, std::span<const Dac> kept)
{
    CubeCells rest;
    rest.index_of.assign(cube_cells, no_cell);
    rest.any_transparent = cells.any_transparent;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (holds(kept, dac_of_cell(cells.cell[i]))) continue;
        rest.index_of[cells.cell[i]] = static_cast<int32_t>(rest.cell.size());
        rest.cell.push_back(cells.cell[i]);
        rest.count.push_back(cells.count[i]);
        rest.mean.push_back(cells.mean[i]);
    }
    return rest;
}

// A chosen entry that fell on a kept colour (the mean of its cells
// rounded there) takes instead the colour of its heaviest cell, none of
// which is kept.
void move_off_kept(Quantised& q, const CubeCells& cells, size_t first, std::span<const Dac> kept)
{
    for (size_t e = first; e < q.palette.size(); ++e) {
        if (!holds(kept, q.palette[e])) continue;
        std::optional<size_t> heaviest;
        for (size_t i = 0; i < cells.size(); ++i)
            if (q.entry_of_cell[i] == static_cast<int>(e) && (!heaviest || cells.count[i] > cells.count[*heaviest]))
                heaviest = i;
        if (heaviest) q.palette[e] = dac_of_cell(cells.cell[*heaviest]);
    }
}

// Swaps the entry nearest `wanted` into entry 0; says which it is where
// it is not the colour wanted.
std::string put_nearest_first(std::vector<Dac>& palette, const Dac& wanted)
{
    const Lab target = lab_of_dac(wanted);
    size_t nearest = 0;
    for (size_t e = 1; e < palette.size(); ++e)
        if (distance2(lab_of_dac(palette[e]), target) < distance2(lab_of_dac(palette[nearest]), target)) nearest = e;
    std::swap(palette[0], palette[nearest]);
    if (palette[0] == wanted) return {};
    return "the border (entry 0) is " + levels(palette[0]) + " of 63, the colour nearest " + levels(wanted) +
           ", since all " + std::to_string(palette.size()) + " entries hold the pictures' colours";
}

}  // namespace

SharedPalette shared_palette(std::span<const Picture> pictures, const ColourRequest& request)
{
    if (request.colours < 1 || request.colours > 256)
        fail(Subject::program, Kind::refused, {}, "a palette holds 1 to 256 colours, not " + std::to_string(request.colours));
    const size_t most = static_cast<size_t>(request.colours);
    const std::vector<Dac> kept = distinct_colours(request.kept);
    if (kept.size() >= most) fail(Subject::program, Kind::refused, {}, "as many colours kept as the palette holds");

    const CubeCells pooled = pooled_cells(pictures);
    std::optional<Dac> entry0 = request.border;
    if (!entry0 && pooled.any_transparent) entry0 = Dac{0, 0, 0};
    const bool border_shares = request.border && request.colours <= border_shares_at_most;
    const bool entry0_held = entry0 && !border_shares;

    // Entry 0 where it is held, then the kept colours (each in an entry of
    // its own besides entry 0, format/kept_entry.h); then the chosen ones.
    std::vector<Dac> front;
    if (entry0_held) front.push_back(*entry0);
    front.insert(front.end(), kept.begin(), kept.end());
    std::vector<Dac> fixed;  // for the quantiser: entry 0, where other colours may take it
    if (entry0_held && !holds(kept, *entry0)) fixed.push_back(*entry0);

    const CubeCells rest = without_kept(pooled, kept);
    Quantised q = quantise(rest, lab_of_means(rest), fixed, most - front.size());
    move_off_kept(q, rest, fixed.size(), kept);

    SharedPalette out;
    out.palette = front;
    out.palette.insert(out.palette.end(), q.palette.begin() + static_cast<std::ptrdiff_t>(fixed.size()), q.palette.end());
    out.palette.resize(most, Dac{0, 0, 0});
    if (border_shares) out.note = put_nearest_first(out.palette, *request.border);
    return out;
}

}  // namespace graflip::picture
