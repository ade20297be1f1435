// Finding a palette's entry nearest a colour, in the comparison space.
//
// The entries are kept sorted by lightness: the search starts at the
// query's lightness and walks outwards until the lightness difference
// alone exceeds the best distance found, so a 256-entry palette is
// searched in a few dozen comparisons.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/lab.h"

namespace graflip::picture {

class NearestEntry {
public:
    explicit NearestEntry(std::span<const Lab> entries);

    // The entry nearest `colour`; of equals, the lowest. `hint`, an entry
    // likely to be near (or -1), only makes the search shorter.
    int find(const Lab& colour, int hint = -1) const;

    // The squared distance from entry `entry` to the nearest other entry of
    // another colour (infinite when there is none).
    float gap2(int entry) const;

private:
    // Calls consider(i) for the entries of sorted_ outwards from colour's
    // lightness, on each side while one could still be nearer than
    // best_d (which consider lowers).
    template <class Consider>
    void search_outwards(const Lab& colour, const float& best_d, Consider consider) const;

    std::vector<Lab> entries_;    // as given
    std::vector<Lab> sorted_;     // by lightness
    std::vector<int> number_;     // the entry number of each in sorted_
};

// The nearest entry for each colour of the 6-bit cube, as the VGA shows
// it, found the first time it is asked for.
class CubeMap {
public:
    explicit CubeMap(std::span<const Dac> palette);

    // The entry nearest the 6-bit colour `cell` (see cube_cells.h); `hint` as
    // for NearestEntry::find.
    int entry(uint32_t cell, int hint = -1);

private:
    NearestEntry nearest_;
    std::vector<uint16_t> found_;  // entry + 1, 0 while not looked up
};

// The palette's colours in the comparison space, as the VGA shows them.
std::vector<Lab> lab_of_palette(std::span<const Dac> palette);

}  // namespace graflip::picture
