// Wu's method (Xiaolin Wu, "Efficient statistical computations for optimal
// color quantization", Graphics Gems II) cuts the cube into boxes, each cut
// where it most lowers the sum of squared distances, always cutting the box
// of the largest spread. The boxes live in the cube's red, green and blue
// axes, but every moment is taken in the comparison space, so the spread it
// lowers is the perceptual one. K-means then moves each entry to the mean
// of the cells nearest it, and the last step puts each mean on the 6-bit
// colour nearest it.
#include "import/colour/quantise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "import/colour/nearest.h"

namespace graflip::import {

namespace {

constexpr int side = 65;  // the cube's 64 levels a channel, behind a row of zeros for the sums

struct Moment {
    double w = 0, l = 0, a = 0, b = 0, q = 0;  // weight, weighted colour, weighted squared length

    Moment& operator+=(const Moment& o)
    {
        w += o.w, l += o.l, a += o.a, b += o.b, q += o.q;
        return *this;
    }
    Moment& operator-=(const Moment& o)
    {
        w -= o.w, l -= o.l, a -= o.a, b -= o.b, q -= o.q;
        return *this;
    }
    double centre_term() const { return (l * l + a * a + b * b) / w; }
};

constexpr size_t at(int r, int g, int b) { return (static_cast<size_t>(r) * side + g) * side + b; }

// Lower bounds excluded, upper included, in the sums' coordinates (a cell's
// level + 1).
struct Box {
    std::array<int, 3> lo{0, 0, 0}, hi{64, 64, 64};
};

// The moments summed over every box from the origin, so that any box's sum
// takes eight look-ups.
class Moments {
public:
    Moments(const Cells& cells, std::span<const Lab> lab) : m_(static_cast<size_t>(side) * side * side)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            const Dac d = dac_of_cell(cells.cell[i]);
            Moment& m = m_[at(d[0] + 1, d[1] + 1, d[2] + 1)];
            const double w = cells.count[i];
            m.w = w;
            m.l = w * lab[i].l, m.a = w * lab[i].a, m.b = w * lab[i].b;
            m.q = w * (double{lab[i].l} * lab[i].l + double{lab[i].a} * lab[i].a + double{lab[i].b} * lab[i].b);
        }
        for (int r = 1; r < side; ++r)
            for (int g = 1; g < side; ++g)
                for (int b = 1; b < side; ++b) m_[at(r, g, b)] += m_[at(r, g, b - 1)];
        for (int r = 1; r < side; ++r)
            for (int g = 1; g < side; ++g)
                for (int b = 1; b < side; ++b) m_[at(r, g, b)] += m_[at(r, g - 1, b)];
        for (int r = 1; r < side; ++r)
            for (int g = 1; g < side; ++g)
                for (int b = 1; b < side; ++b) m_[at(r, g, b)] += m_[at(r - 1, g, b)];
    }

    Moment of(const Box& x) const
    {
        Moment m = m_[at(x.hi[0], x.hi[1], x.hi[2])];
        m -= m_[at(x.hi[0], x.hi[1], x.lo[2])];
        m -= m_[at(x.hi[0], x.lo[1], x.hi[2])];
        m += m_[at(x.hi[0], x.lo[1], x.lo[2])];
        m -= m_[at(x.lo[0], x.hi[1], x.hi[2])];
        m += m_[at(x.lo[0], x.hi[1], x.lo[2])];
        m += m_[at(x.lo[0], x.lo[1], x.hi[2])];
        m -= m_[at(x.lo[0], x.lo[1], x.lo[2])];
        return m;
    }

    // The sum of squared distances from the box's mean.
    double spread(const Box& x) const
    {
        const Moment m = of(x);
        return m.w > 0.5 ? std::max(0.0, m.q - m.centre_term()) : 0.0;
    }

private:
    std::vector<Moment> m_;
};

// Cuts `box` where the two halves' spreads add up least, into `box` and
// `rest`; false when no cut leaves pixels on both sides.
bool cut(const Moments& moments, Box& box, Box& rest)
{
    const Moment whole = moments.of(box);
    double best = -1;
    int best_axis = -1, best_at = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = box.lo[axis] + 1; i < box.hi[axis]; ++i) {
            Box half = box;
            half.hi[axis] = i;
            const Moment h = moments.of(half);
            if (h.w < 0.5) continue;
            Moment r = whole;
            r -= h;
            if (r.w < 0.5) break;
            const double score = h.centre_term() + r.centre_term();
            if (score > best) best = score, best_axis = axis, best_at = i;
        }
    }
    if (best_axis < 0) return false;
    rest = box;
    box.hi[best_axis] = best_at;
    rest.lo[best_axis] = best_at;
    return true;
}

// Up to `count` boxes; fewer when every box holds one colour.
std::vector<Box> wu_boxes(const Moments& moments, size_t count)
{
    std::vector<Box> boxes(1);
    std::vector<double> spread{moments.spread(boxes[0])};
    while (boxes.size() < count) {
        const size_t next = static_cast<size_t>(std::max_element(spread.begin(), spread.end()) - spread.begin());
        if (spread[next] <= 0) break;
        Box rest;
        if (!cut(moments, boxes[next], rest)) {
            spread[next] = 0;
            continue;
        }
        boxes.push_back(rest);
        spread[next] = moments.spread(boxes[next]);
        spread.push_back(moments.spread(rest));
    }
    return boxes;
}

// The 6-bit colour nearest `target`, by steps to a better neighbour from
// the levels nearest the 8-bit mean `rgb`.
Dac nearest_dac(const Lab& target, const std::array<double, 3>& rgb)
{
    Dac best;
    for (int c = 0; c < 3; ++c)
        best[c] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(rgb[c] * 63.0 / 255.0)), 0, 63));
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
};

constexpr int most_passes = 8;
constexpr double enough_gain = 0.002;  // stop once a pass lowers the error by less than this share

}  // namespace

Quantised quantise(const Cells& cells, std::span<const Lab> lab, std::span<const Dac> fixed, size_t choose)
{
    Quantised out;
    out.palette.assign(fixed.begin(), fixed.end());
    const size_t first = fixed.size();
    std::vector<Box> boxes;
    if (choose > 0 && cells.size() > 0) {
        const Moments moments(cells, lab);
        boxes = wu_boxes(moments, choose);
    }

    // Each cell starts in the box that holds it.
    std::vector<uint16_t> box_of(cube_cells);
    for (size_t n = 0; n < boxes.size(); ++n) {
        const Box& x = boxes[n];
        for (int r = x.lo[0]; r < x.hi[0]; ++r)
            for (int g = x.lo[1]; g < x.hi[1]; ++g)
                for (int b = x.lo[2]; b < x.hi[2]; ++b)
                    box_of[static_cast<size_t>(r) << 12 | static_cast<size_t>(g) << 6 | static_cast<size_t>(b)] =
                        static_cast<uint16_t>(n);
    }
    out.entry_of_cell.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) out.entry_of_cell[i] = static_cast<int>(first + box_of[cells.cell[i]]);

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
    const auto assign = [&] {
        const NearestEntry nearest(entry_lab);
        double total = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int e = nearest.find(lab[i], out.entry_of_cell[i]);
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
    for (size_t e = first; e < entries; ++e) {
        out.palette[e] = nearest_dac(entry_lab[e], sums[e].rgb);
        entry_lab[e] = lab_of_dac(out.palette[e]);
    }
    assign();
    return out;
}

}  // namespace graflip::import
