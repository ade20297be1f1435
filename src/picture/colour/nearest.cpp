// The lightness-sorted nearest search and the cube's lazy table.
#include "picture/colour/nearest.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "picture/colour/cube_cells.h"

namespace graflip::picture {

namespace {

// Up to this many entries a plain pass over them all is quicker than the walk.
constexpr size_t small_palette = 24;

}  // namespace

NearestEntry::NearestEntry(std::span<const Lab> entries) : entries_(entries.begin(), entries.end())
{
    number_.resize(entries_.size());
    std::iota(number_.begin(), number_.end(), 0);
    // Sorting the numbers rather than the colours keeps the link back: place i of sorted_ is entry
    // number_[i].
    std::stable_sort(number_.begin(), number_.end(),
                     [&](int x, int y) { return entries_[x].l < entries_[y].l; });
    sorted_.reserve(entries_.size());
    for (const int n : number_) sorted_.push_back(entries_[n]);
}

// best_d is a reference to the caller's own variable, so each entry that consider accepts tightens
// the stopping test at once. With best_d at 9, an entry 4 away in lightness ends its side, since
// 16 > 9. An equal value does not stop the walk, so find still sees ties.
template <class Consider>
void NearestEntry::search_outwards(const Lab& colour, const float& best_d, Consider consider) const
{
    const size_t start = static_cast<size_t>(
        std::lower_bound(sorted_.begin(), sorted_.end(), colour.l,
                         [](const Lab& e, float l) { return e.l < l; }) -
        sorted_.begin());
    for (size_t i = start; i < sorted_.size(); ++i) {
        const float dl = sorted_[i].l - colour.l;
        if (dl * dl > best_d) break;
        consider(i);
    }
    for (size_t i = start; i-- > 0;) {
        const float dl = colour.l - sorted_[i].l;
        if (dl * dl > best_d) break;
        consider(i);
    }
}

int NearestEntry::find(const Lab& colour, int hint) const
{
    if (sorted_.empty()) return 0;
    if (entries_.size() <= small_palette) {
        int best = 0;
        float best_d = distance2(colour, entries_[0]);
        for (size_t e = 1; e < entries_.size(); ++e) {
            const float d = distance2(colour, entries_[e]);
            // Strictly less, so the lowest number wins among equals.
            if (d < best_d) best_d = d, best = static_cast<int>(e);
        }
        return best;
    }
    // Without a usable hint the search starts from the darkest entry; either way best_d is a real
    // distance before the walk begins.
    int best = hint >= 0 && hint < static_cast<int>(entries_.size()) ? hint : number_[0];
    float best_d = distance2(colour, entries_[best]);
    const auto consider = [&](size_t i) {
        const float d = distance2(colour, sorted_[i]);
        // The walk meets entries by lightness, not by number, so ties are settled here; otherwise
        // the hint could change the result.
        if (d < best_d || (d == best_d && number_[i] < best)) {
            best_d = d;
            best = number_[i];
        }
    };
    search_outwards(colour, best_d, consider);
    return best;
}

float NearestEntry::gap2(int entry) const
{
    const Lab& colour = entries_[static_cast<size_t>(entry)];
    float best_d = std::numeric_limits<float>::infinity();
    const auto consider = [&](size_t i) {
        const float d = distance2(colour, sorted_[i]);
        // Zero distance is the entry itself or a duplicate of its colour; accepting it would end
        // the walk with a gap of 0.
        if (d > 0 && d < best_d) best_d = d;
    };
    search_outwards(colour, best_d, consider);
    return best_d;
}

std::vector<Lab> lab_of_palette(std::span<const Dac> palette)
{
    std::vector<Lab> lab;
    lab.reserve(palette.size());
    for (const Dac& d : palette) lab.push_back(lab_of_dac(d));
    return lab;
}

namespace {

// The numbers of the entries a colour not kept may take.
std::vector<int> open_entries(size_t entries, const KeptEntries& kept)
{
    std::vector<int> open;
    for (size_t e = 0; e < entries; ++e)
        if (kept.open(e)) open.push_back(static_cast<int>(e));
    return open;
}

// The entries of those numbers.
std::vector<Lab> labs_of(std::span<const Lab> entries, const std::vector<int>& numbers)
{
    std::vector<Lab> labs;
    labs.reserve(numbers.size());
    for (const int n : numbers) labs.push_back(entries[static_cast<size_t>(n)]);
    return labs;
}

}  // namespace

// number_ must be declared before nearest_, whose initialiser reads it. place_ is the inverse of
// number_: with entries 0, 2 and 3 of four open, it holds 0, -1, 1, 2.
NearestOpenEntry::NearestOpenEntry(std::span<const Lab> entries, const KeptEntries& kept)
    : number_(open_entries(entries.size(), kept)), place_(entries.size(), -1), nearest_(labs_of(entries, number_))
{
    for (size_t i = 0; i < number_.size(); ++i) place_[static_cast<size_t>(number_[i])] = static_cast<int>(i);
}

int NearestOpenEntry::find(const Lab& colour, int hint) const
{
    if (number_.empty()) return 0;
    // nearest_ numbers only the open entries, so the hint is translated on the way in, a closed
    // one becoming -1, and the result on the way out.
    const int place = hint >= 0 && hint < static_cast<int>(place_.size()) ? place_[static_cast<size_t>(hint)] : -1;
    return number_[static_cast<size_t>(nearest_.find(colour, place))];
}

// nearest_ is built from the member kept_, as the parameter has been moved from by then; this
// relies on kept_ being declared first.
CubeMap::CubeMap(std::span<const Dac> palette, KeptEntries kept)
    : kept_(std::move(kept)), nearest_(lab_of_palette(palette), kept_), found_(cube_cells, 0)
{
}

int CubeMap::entry(uint32_t cell, int hint)
{
    uint16_t& found = found_[cell];
    if (found == 0) {
        const int pinned = kept_.pinned(cell);
        // Stored one higher so that entry 0 differs from a cell not looked up; later calls for the
        // cell ignore their hint.
        found = static_cast<uint16_t>((pinned >= 0 ? pinned : nearest_.find(lab_of_dac(dac_of_cell(cell)), hint)) + 1);
    }
    return found - 1;
}

}  // namespace graflip::picture
