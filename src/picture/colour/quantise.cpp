// Wu's method (Xiaolin Wu, "Efficient statistical computations for optimal
// color quantization", Graphics Gems II) cuts the 6-bit cube into boxes
// along its red, green and blue planes, each cut where it most lowers the
// sum of squared distances from the boxes' means. Here every moment is
// taken in the comparison space, so the spread it lowers is the perceptual
// one, and the box cut next is the one whose best cut gains most.
//
// Wu sums the moments over the whole 65^3 lattice so that any box's sum
// takes eight look-ups; that lattice is 11 MB of doubles, which costs a
// one-shot program more in fresh pages than the cuts themselves. The same
// cuts come from the occupied cells alone: a box is a run of cells, and its
// moments on each of the 64 planes of an axis are summed when it is made.
//
// K-means then moves each entry to the mean of the cells nearest it, and the
// last step puts each mean on the 6-bit colour nearest it, or, for an entry
// of one cell, on that cell's own colour, so that a picture with a few
// colours too many keeps the others exactly.
#include "picture/colour/quantise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

#include "picture/colour/nearest.h"
#include "picture/colour/nearest_level.h"

namespace graflip::picture {

namespace {

struct Moment {
    double w = 0, l = 0, a = 0, b = 0, q = 0;  // weight, weighted colour, weighted squared length

    Moment& operator+=(const Moment& o)
    {
        w += o.w, l += o.l, a += o.a, b += o.b, q += o.q;
        return *this;
    }
    Moment operator-(const Moment& o) const { return {w - o.w, l - o.l, a - o.a, b - o.b, q - o.q}; }
    // The weighted squared length of the mean: what a part adds to the sum a cut maximises.
    double centre_term() const { return w > 0 ? (l * l + a * a + b * b) / w : 0.0; }
    // The sum of squared distances from the mean.
    double spread() const { return std::max(0.0, q - centre_term()); }
};

// A run of the cells (`first` to `last` of the order) and its best cut: the
// cells of levels up to `at` on `axis` go one way, the rest the other.
struct Box {
    size_t first = 0, last = 0;
    Moment sum;
    int axis = -1, at = 0;
    double gain = 0;  // how much the cut lowers the spread
};

class Cutter {
public:
    Cutter(const CubeCells& cells, std::span<const Lab> lab) : order_(cells.size()), moment_(cells.size()), level_(cells.size())
    {
        std::iota(order_.begin(), order_.end(), 0u);
        for (size_t i = 0; i < cells.size(); ++i) {
            const double w = cells.count[i];
            const double l = lab[i].l, a = lab[i].a, b = lab[i].b;
            moment_[i] = {w, w * l, w * a, w * b, w * (l * l + a * a + b * b)};
            level_[i] = dac_of_cell(cells.cell[i]);
        }
    }

    // Up to `count` boxes; fewer when every box holds one cell.
    std::vector<Box> boxes(size_t count)
    {
        std::vector<Box> boxes{make(0, order_.size())};
        while (boxes.size() < count) {
            const auto best = std::max_element(boxes.begin(), boxes.end(),
                                               [](const Box& x, const Box& y) { return x.gain < y.gain; });
            if (best->axis < 0) break;
            Box& box = *best;
            const int axis = box.axis, at = box.at;
            const auto middle = std::partition(order_.begin() + static_cast<std::ptrdiff_t>(box.first),
                                               order_.begin() + static_cast<std::ptrdiff_t>(box.last),
                                               [&](uint32_t i) { return level_[i][axis] <= at; });
            const size_t split = static_cast<size_t>(middle - order_.begin());
            const size_t last = box.last;
            box = make(box.first, split);
            boxes.push_back(make(split, last));
        }
        return boxes;
    }

    // The cells of a box, as numbers into the cells.
    std::span<const uint32_t> cells_of(const Box& box) const
    {
        return std::span<const uint32_t>(order_).subspan(box.first, box.last - box.first);
    }

private:
    Box make(size_t first, size_t last) const
    {
        Box box{first, last, {}, -1, 0, 0};
        std::array<std::array<Moment, 64>, 3> planes{};
        for (size_t k = first; k < last; ++k) {
            const uint32_t i = order_[k];
            box.sum += moment_[i];
            for (int axis = 0; axis < 3; ++axis) planes[axis][level_[i][axis]] += moment_[i];
        }
        const double whole = box.sum.centre_term();
        for (int axis = 0; axis < 3; ++axis) {
            Moment below;
            for (int at = 0; at < 63; ++at) {
                below += planes[axis][at];
                if (below.w <= 0) continue;
                const Moment above = box.sum - below;
                if (above.w <= 0.5) break;
                const double gain = below.centre_term() + above.centre_term() - whole;
                if (gain > box.gain) box.gain = gain, box.axis = axis, box.at = at;
            }
        }
        return box;
    }

    std::vector<uint32_t> order_;
    std::vector<Moment> moment_;
    std::vector<Dac> level_;
};

// The 6-bit colour nearest `target`, by steps to a better neighbour from
// the levels nearest the 8-bit mean `rgb`.
Dac nearest_dac(const Lab& target, const std::array<double, 3>& rgb)
{
    Dac best;
    for (int c = 0; c < 3; ++c) best[c] = nearest_level(rgb[c]);
    float best_d = distance2(lab_of_dac(best), target);
    for (int step = 0; step < 8; ++step) {
        const Dac centre = best;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dg = -1; dg <= 1; ++dg)
                for (int db = -1; db <= 1; ++db) {
                    const int r = centre[0] + dr, g = centre[1] + dg, b = centre[2] + db;
                    if ((dr | dg | db) == 0 || r < 0 || g < 0 || b < 0 || r > 63 || g > 63 || b > 63) continue;
                    const Dac d{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                    const float dd = distance2(lab_of_dac(d), target);
                    if (dd < best_d) best_d = dd, best = d;
                }
        if (best == centre) break;
    }
    return best;
}

struct Sums {
    double w = 0, l = 0, a = 0, b = 0;
    std::array<double, 3> rgb{0, 0, 0};
    size_t cells = 0;   // how many cells the entry has
    size_t last = 0;    // the last of them
};

constexpr int most_passes = 8;
constexpr double enough_gain = 0.005;  // stop once a pass lowers the error by less than this share

}  // namespace

Quantised quantise(const CubeCells& cells, std::span<const Lab> lab, std::span<const Dac> fixed, size_t choose)
{
    Quantised out;
    out.palette.assign(fixed.begin(), fixed.end());
    const size_t first = fixed.size();
    Cutter cutter(cells, lab);
    const std::vector<Box> boxes = choose > 0 && cells.size() > 0 ? cutter.boxes(choose) : std::vector<Box>{};

    // Each cell starts in its box.
    out.entry_of_cell.resize(cells.size());
    for (size_t n = 0; n < boxes.size(); ++n)
        for (const uint32_t i : cutter.cells_of(boxes[n])) out.entry_of_cell[i] = static_cast<int>(first + n);

    const size_t entries = first + boxes.size();
    std::vector<Lab> entry_lab = lab_of_palette(out.palette);
    entry_lab.resize(entries);
    std::vector<Sums> sums(entries);
    std::vector<float> error(cells.size(), 0.0f);

    // Each chosen entry to the mean of its cells.
    const auto move_to_means = [&] {
        std::fill(sums.begin(), sums.end(), Sums{});
        for (size_t i = 0; i < cells.size(); ++i) {
            Sums& s = sums[out.entry_of_cell[i]];
            const double w = cells.count[i];
            s.w += w, s.l += w * lab[i].l, s.a += w * lab[i].a, s.b += w * lab[i].b;
            ++s.cells, s.last = i;
            for (int c = 0; c < 3; ++c) s.rgb[c] += w * cells.mean[i][c];
        }
        for (size_t e = first; e < entries; ++e) {
            Sums& s = sums[e];
            if (s.w > 0) {
                entry_lab[e] = {static_cast<float>(s.l / s.w), static_cast<float>(s.a / s.w),
                                static_cast<float>(s.b / s.w)};
                for (double& c : s.rgb) c /= s.w;
                continue;
            }
            // An entry left with no cells moves to the cell served worst.
            const size_t worst = static_cast<size_t>(std::max_element(error.begin(), error.end()) - error.begin());
            entry_lab[e] = lab[worst];
            s.rgb = {cells.mean[worst][0], cells.mean[worst][1], cells.mean[worst][2]};
            error[worst] = 0;
        }
    };
    // Each cell to its nearest entry; the weighted sum of squared distances.
    // A cell nearer its entry than half the way to that entry's nearest
    // neighbour has no nearer one (by the triangle inequality): no search.
    std::vector<float> gap2(entries);
    const auto assign = [&] {
        const NearestEntry nearest(entry_lab);
        for (size_t e = 0; e < entries; ++e) gap2[e] = nearest.gap2(static_cast<int>(e));
        double total = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int now = out.entry_of_cell[i];
            const int e = 4 * distance2(lab[i], entry_lab[now]) < gap2[now] ? now : nearest.find(lab[i], now);
            out.entry_of_cell[i] = e;
            error[i] = static_cast<float>(cells.count[i]) * distance2(lab[i], entry_lab[e]);
            total += error[i];
        }
        return total;
    };

    double last_total = std::numeric_limits<double>::max();
    for (int pass = 0; pass < most_passes; ++pass) {
        move_to_means();
        const double total = assign();
        if (last_total - total < enough_gain * last_total) break;
        last_total = total;
    }
    move_to_means();
    out.palette.resize(entries);
    // An entry of one cell is that cell's own colour, exactly as the
    // picture has it; the others take the 6-bit colour nearest their mean.
    for (size_t e = first; e < entries; ++e) {
        out.palette[e] = sums[e].cells == 1 ? dac_of_cell(cells.cell[sums[e].last])
                                            : nearest_dac(entry_lab[e], sums[e].rgb);
        entry_lab[e] = lab_of_dac(out.palette[e]);
    }
    assign();
    return out;
}

}  // namespace graflip::picture
