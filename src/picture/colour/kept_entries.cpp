/*
 * Builds two tables that reserve palette entries for kept colours, one from cube cell to entry and
 * one marking the entries other colours may take; with nothing kept both stay empty, which the
 * lookups read as no restriction.
 */
#include "picture/colour/kept_entries.h"

#include <algorithm>

#include "format/fault.h"
#include "format/kept_entry.h"
#include "picture/colour/cube_cells.h"

namespace graflip::picture {

KeptEntries::KeptEntries(std::span<const Dac> palette, std::span<const Dac> kept)
{
    if (kept.empty()) return;
    pinned_.assign(cube_cells, -1);
    for (const Dac& k : kept) {
        const std::optional<size_t> at = kept_entry(palette, k);
        if (!at) fail(Subject::program, Kind::refused, {}, "a kept colour that the palette lacks");
        pinned_[cell_of_dac(k)] = static_cast<int16_t>(*at);
    }
    open_.resize(palette.size());
    // The test goes by colour, so a duplicate entry of a kept colour is closed as well.
    for (size_t e = 0; e < palette.size(); ++e) open_[e] = pinned_[cell_of_dac(palette[e])] < 0;
    if (std::find(open_.begin(), open_.end(), true) == open_.end()) open_.clear();
}

std::vector<Dac> distinct_colours(std::span<const Dac> colours)
{
    std::vector<Dac> out;
    for (const Dac& c : colours)
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

}  // namespace graflip::picture
