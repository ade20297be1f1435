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
#include "picture/colour/kept_entries.h"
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

// The entry nearest a colour among those that a colour not kept may take
// (kept_entries.h): all of them where nothing is kept.
class NearestOpenEntry {
public:
    NearestOpenEntry(std::span<const Lab> entries, const KeptEntries& kept);

    // As NearestEntry::find, over the open entries; `hint` may be any entry.
    int find(const Lab& colour, int hint = -1) const;

private:
    std::vector<int> number_;  // each open entry's number
    std::vector<int> place_;   // each entry's place among the open ones, or -1
    NearestEntry nearest_;
};

// The nearest entry for each colour of the 6-bit cube, as the VGA shows
// it, found the first time it is asked for; a kept colour's own entry.
class CubeMap {
public:
    explicit CubeMap(std::span<const Dac> palette, KeptEntries kept = {});

    // The entry nearest the 6-bit colour `cell` (see cube_cells.h); `hint` as
    // for NearestEntry::find.
    int entry(uint32_t cell, int hint = -1);
    // The entry of a kept colour's cell, or -1 (kept_entries.h): a pixel
    // whose own colour is kept takes it, whatever error dithering owes it.
    int pinned(uint32_t cell) const { return kept_.pinned(cell); }

private:
    KeptEntries kept_;
    NearestOpenEntry nearest_;
    std::vector<uint16_t> found_;  // entry + 1, 0 while not looked up
};

// The palette's colours in the comparison space, as the VGA shows them.
std::vector<Lab> lab_of_palette(std::span<const Dac> palette);

}  // namespace graflip::picture
