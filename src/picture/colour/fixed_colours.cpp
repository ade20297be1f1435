// The choices among a card's colours, on the picture's colours gathered
// coarser: the cells of each 4 x 4 x 4 block of the 6-bit cube as one
// weight at their mean. A block's error for an entry is then its own spread
// (the same for every entry) and its weight times the distance from its
// mean, so the sums hold while the blocks are at most 4096, however many
// colours a photograph has; a card's colours lie 21 levels apart.
#include "picture/colour/fixed_colours.h"

#include <algorithm>
#include <array>
#include <limits>

#include "format/fault.h"
#include "picture/colour/cube_cells.h"
#include "picture/colour/lab.h"
#include "picture/colour/nearest.h"

namespace graflip::picture {

namespace {

// One entry for each block that holds a colour; lab and weight share the same index.
struct Samples {
    std::vector<Lab> lab;
    std::vector<double> weight;
};

// Keeps the top four of each level's six bits, so the result is below 4096. Levels 21, 42 and 63
// become 5, 10 and 15, which is block 5 * 256 + 10 * 16 + 15 = 1455.
uint32_t block_of(uint32_t cell)
{
    return (cell >> 14 & 15) << 8 | (cell >> 8 & 15) << 4 | (cell >> 2 & 15);
}

Samples samples_of(const CubeCells& cells)
{
    const std::vector<Lab> lab = lab_of_means(cells);
    std::vector<int32_t> place(16 * 16 * 16, -1);
    std::vector<std::array<double, 3>> sums;
    Samples s;
    for (size_t i = 0; i < cells.size(); ++i) {
        int32_t& at = place[block_of(cells.cell[i])];
        if (at < 0) {
            at = static_cast<int32_t>(s.weight.size());
            s.weight.push_back(0);
            sums.push_back({0, 0, 0});
        }
        // Weighting by the count makes the block's mean one over pixels, not cells: lightness 0.2
        // with three pixels and 0.6 with one gives 0.3.
        const double w = cells.count[i];
        s.weight[static_cast<size_t>(at)] += w;
        sums[static_cast<size_t>(at)][0] += w * lab[i].l;
        sums[static_cast<size_t>(at)][1] += w * lab[i].a;
        sums[static_cast<size_t>(at)][2] += w * lab[i].b;
    }
    for (size_t k = 0; k < sums.size(); ++k)
        s.lab.push_back({static_cast<float>(sums[k][0] / s.weight[k]), static_cast<float>(sums[k][1] / s.weight[k]),
                         static_cast<float>(sums[k][2] / s.weight[k])});
    return s;
}

// Each sample's squared distance to each colour, sample by sample.
std::vector<float> distances(const Samples& s, std::span<const Dac> colours)
{
    // The distance of sample b to colour o lands at b * colours + o; the callers index the table
    // that way.
    const std::vector<Lab> lab = lab_of_palette(colours);
    std::vector<float> d;
    d.reserve(s.lab.size() * lab.size());
    for (const Lab& sample : s.lab)
        for (const Lab& colour : lab) d.push_back(distance2(sample, colour));
    return d;
}

constexpr double infinite = std::numeric_limits<double>::infinity();

// The chosen colours (numbers into the options) refined by exchanges: each
// round makes the one exchange of a chosen colour (not the kept one) for
// another that lowers the error most, until none does.
void exchange(const Samples& s, const std::vector<float>& d, size_t options, std::vector<size_t>& chosen,
              size_t kept)
{
    // Each round notes every sample's nearest and second nearest chosen colour. The error after an
    // exchange then needs one comparison a sample: if the colour taken out was its nearest, the
    // sample falls back on its second, else it keeps its nearest, and the new colour wins where it
    // is closer still.
    const size_t n = s.weight.size();
    std::vector<bool> in(options, false);
    for (const size_t o : chosen) in[o] = true;
    std::vector<double> nearest(n), second(n);
    std::vector<size_t> nearest_slot(n);
    for (int round = 0; round < 256; ++round) {
        double error = 0;
        for (size_t b = 0; b < n; ++b) {
            // With a single colour chosen, second stays infinite, so that taking it out leaves
            // each sample to the new colour alone.
            nearest[b] = second[b] = infinite;
            for (size_t slot = 0; slot < chosen.size(); ++slot) {
                const double v = d[b * options + chosen[slot]];
                if (v < nearest[b]) second[b] = nearest[b], nearest[b] = v, nearest_slot[b] = slot;
                else if (v < second[b]) second[b] = v;
            }
            error += s.weight[b] * nearest[b];
        }
        // An exchange must lower the error by more than a billionth part, so rounding alone cannot
        // keep the rounds going. An error of 0 cannot be beaten, and the search ends.
        double best = error * (1 - 1e-9);
        size_t best_slot = chosen.size(), best_option = 0;
        for (size_t slot = 0; slot < chosen.size(); ++slot) {
            if (slot == kept) continue;
            for (size_t o = 0; o < options; ++o) {
                if (in[o]) continue;
                double e = 0;
                // The terms are never negative, so the sum can stop as soon as it reaches the best
                // so far.
                for (size_t b = 0; b < n && e < best; ++b)
                    e += s.weight[b] * std::min<double>(d[b * options + o],
                                                        nearest_slot[b] == slot ? second[b] : nearest[b]);
                if (e < best) best = e, best_slot = slot, best_option = o;
            }
        }
        if (best_slot == chosen.size()) return;
        in[chosen[best_slot]] = false;
        in[best_option] = true;
        // The new colour takes the old one's slot, so the kept colour stays at its own slot
        // through all rounds.
        chosen[best_slot] = best_option;
    }
}

}  // namespace

size_t least_error_palette(const Picture& picture, std::span<const std::vector<Dac>> palettes)
{
    return least_error_palette(gather_cells(picture), palettes);
}

size_t least_error_palette(const CubeCells& cells, std::span<const std::vector<Dac>> palettes)
{
    const Samples s = samples_of(cells);
    size_t best = 0;
    double best_error = infinite;
    for (size_t p = 0; p < palettes.size(); ++p) {
        const size_t entries = palettes[p].size();
        // Refused before the search below, which would otherwise read the smallest of no
        // distances.
        if (entries == 0) fail(Subject::program, Kind::refused, {}, "an empty palette");
        const std::vector<float> d = distances(s, palettes[p]);
        double error = 0;
        for (size_t b = 0; b < s.weight.size(); ++b)
            error += s.weight[b] * *std::min_element(d.begin() + static_cast<std::ptrdiff_t>(b * entries),
                                                     d.begin() + static_cast<std::ptrdiff_t>((b + 1) * entries));
        // Strictly less, so the earliest of equal palettes wins. A picture with no opaque pixels
        // has error 0 for each, and gets palette 0.
        if (error < best_error) best_error = error, best = p;
    }
    return best;
}

std::vector<Dac> choose_colours(const Picture& picture, std::span<const Dac> candidates, size_t count,
                                std::optional<Dac> first)
{
    return choose_colours(gather_cells(picture), candidates, count, first);
}

std::vector<Dac> choose_colours(const CubeCells& cells, std::span<const Dac> candidates, size_t count,
                                std::optional<Dac> first)
{
    // Repeats are dropped first, so that count is held against different colours: three candidates
    // of which two are equal can fill only two places.
    std::vector<Dac> options;
    for (const Dac& c : candidates)
        if (std::find(options.begin(), options.end(), c) == options.end()) options.push_back(c);
    if (count > options.size())
        fail(Subject::program, Kind::refused, {}, "fewer different candidates than colours to choose");
    const auto option_of = [&](const Dac& c) {
        return static_cast<size_t>(std::find(options.begin(), options.end(), c) - options.begin());
    };
    // options.size() stands for "none" here, as it is one past the last option; option_of gives
    // the same for a colour that is not found.
    const size_t kept = first ? option_of(*first) : options.size();
    if (first && kept == options.size()) fail(Subject::program, Kind::refused, {}, "the first colour is no candidate");

    std::vector<size_t> chosen;
    if (first) chosen.push_back(kept);
    // The picture's own colours, where they are all candidates.
    std::vector<bool> own(options.size(), false);
    bool all_candidates = true;
    for (const uint32_t cell : cells.cell) {
        const size_t o = option_of(dac_of_cell(cell));
        if (o == options.size()) all_candidates = false;
        else own[o] = true;
    }
    const size_t own_count = static_cast<size_t>(std::count(own.begin(), own.end(), true));
    // The first colour needs a place of its own unless the picture has it too. With count 4, three
    // own colours and another first colour fit, but four do not. Places left over go to the
    // earliest unused candidates.
    if (all_candidates && own_count + (first && !own[kept] ? 1 : 0) <= count) {
        for (size_t o = 0; o < options.size(); ++o)
            if (own[o] && o != kept) chosen.push_back(o);
        for (size_t o = 0; o < options.size() && chosen.size() < count; ++o)
            if (!own[o] && o != kept) chosen.push_back(o);
    } else {
        const Samples s = samples_of(cells);
        const std::vector<float> d = distances(s, options);
        // Each sample's distance to the nearest colour chosen so far. It starts infinite, so
        // without a first colour the first pick is the single candidate with the least error.
        std::vector<double> best(s.weight.size(), infinite);
        if (first)
            for (size_t b = 0; b < best.size(); ++b) best[b] = d[b * options.size() + kept];
        std::vector<bool> in(options.size(), false);
        if (first) in[kept] = true;
        // Each turn adds the candidate that lowers the total error most, given those already in.
        // An unused one is always left, since count is at most options.size().
        while (chosen.size() < count) {
            size_t pick = options.size();
            double pick_error = infinite;
            for (size_t o = 0; o < options.size(); ++o) {
                if (in[o]) continue;
                double e = 0;
                for (size_t b = 0; b < best.size(); ++b)
                    e += s.weight[b] * std::min<double>(best[b], d[b * options.size() + o]);
                if (pick == options.size() || e < pick_error) pick = o, pick_error = e;
            }
            in[pick] = true;
            chosen.push_back(pick);
            for (size_t b = 0; b < best.size(); ++b) best[b] = std::min<double>(best[b], d[b * options.size() + pick]);
        }
        // The greedy picks are never taken back above, so exchanges refine them here. The first
        // colour was pushed first and is held at slot 0; without one, chosen.size() matches no
        // slot and every pick may change.
        exchange(s, d, options.size(), chosen, first ? 0 : chosen.size());
    }

    // In the candidates' order, the first in front.
    std::sort(chosen.begin() + (first ? 1 : 0), chosen.end());
    std::vector<Dac> palette;
    for (const size_t o : chosen) palette.push_back(options[o]);
    return palette;
}

}  // namespace graflip::picture
