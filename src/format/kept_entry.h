// Which entry of a palette is a kept colour's own (graflip-import's and
// graflip-sprites' --keep): the first after entry 0 that holds it, else
// entry 0. Entry 0 is what the screen shows round a smaller picture and
// what transparent pixels show, so a kept colour that is also held there
// (black, most often) has an entry besides, which a program may tell from
// the see-through colour.
#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "format/palette_file.h"

namespace graflip {

// The entry, or none where the palette does not hold the colour.
inline std::optional<size_t> kept_entry(std::span<const Dac> palette, const Dac& colour)
{
    if (palette.empty()) return std::nullopt;
    const auto after_zero = std::find(palette.begin() + 1, palette.end(), colour);
    if (after_zero != palette.end()) return static_cast<size_t>(after_zero - palette.begin());
    if (palette[0] == colour) return 0;
    return std::nullopt;
}

}  // namespace graflip
