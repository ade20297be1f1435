// Colours kept exact (graflip-import's and graflip-sprites' --keep: a
// black outline, a game's key colour) and the palette entries that hold
// them. Such an entry is its colour's alone: every pixel of a kept 6-bit
// colour takes its own entry (format/kept_entry.h), whatever dithering
// does round it, and no pixel of another colour takes an entry that holds
// a kept colour, so a game may tell a kept colour by its entry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/palette_file.h"

namespace graflip::picture {

class KeptEntries {
public:
    KeptEntries() = default;
    // Each kept colour must be in the palette: a Fault of the program where
    // one is not (the callers see to it).
    KeptEntries(std::span<const Dac> palette, std::span<const Dac> kept);

    bool empty() const { return pinned_.empty(); }
    // The entry of the kept colour of the cube's cell `cell`
    // (cube_cells.h), or -1 where its colour is not kept.
    int pinned(uint32_t cell) const { return pinned_.empty() ? -1 : pinned_[cell]; }
    // Whether a pixel of a colour that is not kept may take the entry:
    // every entry may where no entry but those holding a kept colour is left.
    bool open(size_t entry) const { return open_.empty() || open_[entry]; }

private:
    std::vector<int16_t> pinned_;  // for each cell of the cube, none where nothing is kept
    std::vector<bool> open_;
};

// The colours in the order given, each 6-bit colour once.
std::vector<Dac> distinct_colours(std::span<const Dac> colours);

}  // namespace graflip::picture
