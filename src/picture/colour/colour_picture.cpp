// The colour step of graflip-import and graflip-sprites: a picture's own 6-bit colours when
// they fit, else a palette chosen for it (or given), then each pixel's
// entry, dithered when asked.
//
// Entry 0 is what the screen shows round a smaller picture, and what
// transparent pixels show. It is held for the border colour when there is
// a border, or for black when the picture fills the screen but has
// transparent pixels; the picture's own pixels may share it. Exact colours
// come first: a picture that needs every entry for its own colours keeps
// them all, and entry 0 takes the one nearest the colour it should have.
// So too on a screen of 2 or 4 colours, where every entry is the
// picture's and the border takes the nearest.
//
// A given palette is taken as it is, cut or filled with black to the
// request's size; a request for fewer than 1 or more than 256 colours is
// a fault of the program (format/fault.h). Kept colours take their own
// entries, and other colours none of those (kept_entries.h).
#include "picture/colour/colour_picture.h"

#include <algorithm>
#include <bitset>
#include <memory>
#include <utility>

#include "format/fault.h"
#include "picture/colour/cube_cells.h"
#include "picture/colour/dither.h"
#include "picture/colour/nearest.h"
#include "picture/colour/quantise.h"
#include "picture/colour/shared_palette.h"

namespace graflip::picture {

namespace {

std::string levels(const Dac& d)
{
    return std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]);
}

// Each pixel's entry: transparent ones 0, the others their cell's.
std::vector<uint8_t> map_pixels(const Picture& picture, const CubeCells& cells, const std::vector<int>& entry_of_cell)
{
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    std::vector<uint8_t> pixels(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = picture.rgba.data() + 4 * i;
        if (!transparent(p)) pixels[i] = static_cast<uint8_t>(entry_of_cell[cells.index(p)]);
    }
    return pixels;
}

// The picture's own colours, when they fit with entry 0 as it must be;
// false when they do not.
bool keep_own_colours(const CubeCells& cells, const std::optional<Dac>& entry0, const ColourRequest& request,
                      ColouredPicture& out, std::vector<int>& entry_of_cell)
{
    const size_t n = cells.size(), most = static_cast<size_t>(request.colours);
    entry_of_cell.assign(n, 0);
    if (!entry0) {
        if (n > most) return false;
        for (size_t i = 0; i < n; ++i) {
            out.palette[i] = dac_of_cell(cells.cell[i]);
            entry_of_cell[i] = static_cast<int>(i);
        }
        return true;
    }
    int zero = cells.index_of[cell_of_dac(*entry0)];  // the cell that takes entry 0, if any
    if (zero == no_cell) {
        if (n + 1 > most && n != most) return false;
        if (n == most) {
            // Every entry is needed for the picture: entry 0 takes its colour nearest the wanted one.
            const std::vector<Lab> lab = lab_of_palette(std::vector<Dac>{*entry0});
            float best = 0;
            for (size_t i = 0; i < n; ++i) {
                const float d = distance2(lab_of_dac(dac_of_cell(cells.cell[i])), lab[0]);
                if (zero == no_cell || d < best) zero = static_cast<int>(i), best = d;
            }
            const Dac got = dac_of_cell(cells.cell[static_cast<size_t>(zero)]);
            out.note = std::string(request.border ? "the border (entry 0) is " : "transparent pixels take entry 0, ") +
                       levels(got) + " of 63, the picture's colour nearest " + levels(*entry0) + ", since all " +
                       std::to_string(most) + " entries hold its own colours";
        }
    } else if (n > most) {
        return false;
    }
    out.palette[0] = zero == no_cell ? *entry0 : dac_of_cell(cells.cell[static_cast<size_t>(zero)]);
    int next = 1;
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) == zero) continue;
        out.palette[static_cast<size_t>(next)] = dac_of_cell(cells.cell[i]);
        entry_of_cell[i] = next++;
    }
    return true;
}

// Swaps the entry nearest `wanted` into entry 0, and says which it is.
void put_nearest_first(Quantised& q, const Dac& wanted, std::string& note)
{
    const Lab target = lab_of_palette(std::vector<Dac>{wanted})[0];
    const std::vector<Lab> lab = lab_of_palette(q.palette);
    size_t nearest = 0;
    for (size_t e = 1; e < lab.size(); ++e)
        if (distance2(lab[e], target) < distance2(lab[nearest], target)) nearest = e;
    std::swap(q.palette[0], q.palette[nearest]);
    for (int& entry : q.entry_of_cell) {
        if (entry == 0) entry = static_cast<int>(nearest);
        else if (entry == static_cast<int>(nearest)) entry = 0;
    }
    if (q.palette[0] != wanted)
        note = "the border (entry 0) is " + levels(q.palette[0]) + " of 63, the picture's colour nearest " +
               levels(wanted) + ", since all " + std::to_string(q.palette.size()) + " entries hold its colours";
}

// Maps to the request's own palette; dithers only where colours are missing.
void map_to_fixed(const Picture& picture, const CubeCells& cells, const ColourRequest& request, ColouredPicture& out)
{
    const size_t most = static_cast<size_t>(request.colours);
    for (size_t e = 0; e < most && e < request.fixed_palette.size(); ++e) out.palette[e] = request.fixed_palette[e];
    if (request.border && out.palette[0] != *request.border)
        out.note = "the border (entry 0) is the palette's " + levels(out.palette[0]) + " of 63, not " +
                   levels(*request.border);

    // A kept colour's pixels take its first entry, as an exact colour does;
    // other colours never take an entry that holds a kept one.
    KeptEntries kept(out.palette, distinct_colours(request.kept));
    std::vector<int32_t> exact_entry(cube_cells, -1);
    for (size_t e = most; e-- > 0;) exact_entry[cell_of_dac(out.palette[e])] = static_cast<int32_t>(e);
    std::vector<int> entry_of_cell(cells.size());
    out.exact = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int pinned = kept.pinned(cells.cell[i]);
        entry_of_cell[i] = pinned >= 0 ? pinned : exact_entry[cells.cell[i]];
        if (entry_of_cell[i] < 0) out.exact = false;
    }
    if (!out.exact && request.dither != Dither::none) {
        CubeMap map(out.palette, std::move(kept));
        out.pixels = request.dither == Dither::ordered ? dither_ordered(picture, out.palette, map)
                                                       : dither_floyd_steinberg(picture, out.palette, map);
        out.dithered = true;
        return;
    }
    if (!out.exact) {
        const NearestOpenEntry nearest(lab_of_palette(out.palette), kept);
        const std::vector<Lab> lab = lab_of_means(cells);
        for (size_t i = 0; i < cells.size(); ++i)
            if (entry_of_cell[i] < 0) entry_of_cell[i] = nearest.find(lab[i]);
    }
    out.pixels = map_pixels(picture, cells, entry_of_cell);
}

}  // namespace

ColouredPicture colour_picture(const Picture& picture, const ColourRequest& request)
{
    if (request.colours < 1 || request.colours > 256)
        fail(Subject::program, Kind::refused, {}, "a palette holds 1 to 256 colours, not " + std::to_string(request.colours));
    ColouredPicture out;
    out.palette.assign(static_cast<size_t>(request.colours), Dac{0, 0, 0});
    if (!request.kept.empty() && request.fixed_palette.empty()) {
        // Chosen as for several pictures, then mapped to it; the border is
        // said by the choice.
        const SharedPalette shared = shared_palette(std::span<const Picture>(&picture, 1), request);
        ColourRequest on = request;
        on.fixed_palette = shared.palette;
        on.border.reset();
        out = colour_picture(picture, on);
        out.note = shared.note;
        return out;
    }
    const CubeCells cells = gather_cells(picture);
    if (!request.fixed_palette.empty()) {
        map_to_fixed(picture, cells, request, out);
        return out;
    }

    // With no border, transparent pixels still show entry 0: black, as round a smaller picture.
    std::optional<Dac> entry0 = request.border;
    if (!entry0 && cells.any_transparent) entry0 = Dac{0, 0, 0};

    std::vector<int> entry_of_cell;
    if (keep_own_colours(cells, entry0, request, out, entry_of_cell)) {
        out.exact = true;
        out.pixels = map_pixels(picture, cells, entry_of_cell);
        return out;
    }

    const std::vector<Lab> lab = lab_of_means(cells);
    // On a screen of 2 or 4 colours an entry held for the border would leave
    // the picture one or three: a picture in black and one grey. Every entry
    // goes to the picture there, and the border takes the one nearest it.
    const bool border_shares = request.border && request.colours <= border_shares_at_most;
    std::vector<Dac> fixed;
    if (entry0 && !border_shares) fixed.push_back(*entry0);
    Quantised q = quantise(cells, lab, fixed, static_cast<size_t>(request.colours) - fixed.size());
    if (border_shares) put_nearest_first(q, *request.border, out.note);
    std::copy(q.palette.begin(), q.palette.end(), out.palette.begin());
    if (request.dither == Dither::none) {
        out.pixels = map_pixels(picture, cells, q.entry_of_cell);
        return out;
    }
    CubeMap map(out.palette);
    out.pixels = request.dither == Dither::ordered ? dither_ordered(picture, out.palette, map)
                                                   : dither_floyd_steinberg(picture, out.palette, map);
    out.dithered = true;
    return out;
}

size_t count_colours(const Picture& picture, size_t most)
{
    auto seen = std::make_unique<std::bitset<cube_cells>>();
    size_t count = 0;
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    for (size_t i = 0; i < pixels && count <= most; ++i) {
        const uint8_t* p = picture.rgba.data() + 4 * i;
        if (transparent(p)) continue;
        const uint32_t cell = cell_of_rgb(p);
        if (!seen->test(cell)) seen->set(cell), ++count;
    }
    return count;
}

}  // namespace graflip::picture
