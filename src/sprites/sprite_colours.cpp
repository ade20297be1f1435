#include "sprites/sprite_colours.h"

#include <algorithm>
#include <set>

#include "format/fault.h"
#include "picture/colour/colour_picture.h"
#include "picture/colour/colour_tally.h"
#include "picture/colour/shared_palette.h"

namespace graflip::sprites {

namespace {

using picture::Picture;

// The widest sprite's width: the cells', or an animation's widest box.
size_t widest(const Cells& cells)
{
    size_t width = 0;
    for (const Picture& s : cells.sprites) width = std::max(width, static_cast<size_t>(s.width));
    return width;
}

// The sprites `first` to `first + count - 1` one above the other, one
// picture for the colour step; one narrower than the widest (a frame's
// box) padded on its right with transparent pixels, which choose no
// colour.
Picture stacked(const Cells& cells, size_t first, size_t count)
{
    const size_t width = widest(cells);
    size_t rows = 0;
    for (size_t n = first; n < first + count; ++n) rows += static_cast<size_t>(cells.sprites[n].height);
    Picture p{static_cast<int>(width), static_cast<int>(rows), {}};
    p.rgba.reserve(4 * width * rows);
    for (size_t n = first; n < first + count; ++n) {
        const Picture& s = cells.sprites[n];
        for (int y = 0; y < s.height; ++y) {
            const uint8_t* row = s.pixel(0, y);
            p.rgba.insert(p.rgba.end(), row, row + 4 * static_cast<size_t>(s.width));
            p.rgba.insert(p.rgba.end(), 4 * (width - static_cast<size_t>(s.width)), 0);
        }
    }
    return p;
}

// Each sprite's entries out of those of all of them stacked.
std::vector<std::vector<uint8_t>> unstacked(const Cells& cells, const std::vector<uint8_t>& pixels)
{
    const size_t width = widest(cells);
    std::vector<std::vector<uint8_t>> out;
    size_t at = 0;
    for (const Picture& s : cells.sprites) {
        std::vector<uint8_t> entries;
        entries.reserve(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
        for (int y = 0; y < s.height; ++y, at += width)
            entries.insert(entries.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                           pixels.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(s.width)));
        out.push_back(std::move(entries));
    }
    return out;
}

// All the sprites one above the other.
Picture stacked(const Cells& cells)
{
    return stacked(cells, 0, cells.sprites.size());
}

// The palette chosen for several sheets' sprites, each sheet's one picture.
std::vector<Dac> palette_of_sheets(const Cells& cells, std::span<const size_t> sheets,
                                   const picture::ColourRequest& request)
{
    std::vector<Picture> each;
    size_t first = 0;
    for (const size_t count : sheets) {
        each.push_back(stacked(cells, first, count));
        first += count;
    }
    return picture::shared_palette(each, request).palette;
}

std::string plural(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

size_t count_colours(const Cells& cells, size_t most, std::span<const Dac> kept)
{
    if (kept.empty()) return picture::count_colours(stacked(cells), most);
    picture::ColourTally tally;
    for (const Dac& k : kept) tally.add(k);
    for (const Picture& s : cells.sprites) tally.add(s);
    return tally.count();
}

SpriteColours own_colours(const Cells& cells, int colours, std::span<const size_t> sheets, std::span<const Dac> kept)
{
    picture::ColourRequest request;
    request.colours = colours;
    request.dither = picture::Dither::none;
    request.kept.assign(kept.begin(), kept.end());
    if (sheets.size() > 1) request.fixed_palette = palette_of_sheets(cells, sheets, request);
    const Picture all = stacked(cells);
    const picture::ColouredPicture coloured = picture::colour_picture(all, request);
    if (coloured.palette.size() != static_cast<size_t>(colours) || 4 * coloured.pixels.size() != all.rgba.size())
        fail(Subject::program, Kind::refused, {}, "the colour step gave a palette or pixels of the wrong size");

    SpriteColours out;
    out.palette = coloured.palette;
    out.exact = coloured.exact;
    out.note = coloured.note;
    out.entries = unstacked(cells, coloured.pixels);
    for (size_t s = 0; s < cells.sprites.size(); ++s) {
        // The colour step gives transparent pixels entry 0 already; kept so
        // whatever it does, as the mask relies on it.
        std::vector<uint8_t>& entries = out.entries[s];
        for (size_t i = 0; i < entries.size(); ++i)
            if (picture::transparent(&cells.sprites[s].rgba[4 * i])) entries[i] = 0;
    }
    return out;
}

SpriteColours given_colours(const Cells& cells, const std::vector<Dac>& palette, const std::string& name,
                            std::span<const Dac> kept)
{
    // The colour step maps to a given palette as graflip-import does: a
    // colour in it takes its first entry of that colour, any other the
    // nearest as the eye sees it.
    picture::ColourRequest request;
    request.colours = static_cast<int>(palette.size());
    request.dither = picture::Dither::none;
    request.fixed_palette = palette;
    request.kept.assign(kept.begin(), kept.end());
    const Picture all = stacked(cells);
    const picture::ColouredPicture coloured = picture::colour_picture(all, request);
    if (4 * coloured.pixels.size() != all.rgba.size())
        fail(Subject::program, Kind::refused, {}, "the colour step gave pixels of the wrong size");

    SpriteColours out;
    out.palette = palette;
    out.entries = unstacked(cells, coloured.pixels);
    std::set<Dac> moved_colours;
    size_t moved_pixels = 0;
    for (size_t s = 0; s < cells.sprites.size(); ++s) {
        const std::vector<uint8_t>& entries = out.entries[s];
        for (size_t i = 0; i < entries.size(); ++i) {
            // Transparent pixels have entry 0 from the colour step already.
            const uint8_t* rgba = &cells.sprites[s].rgba[4 * i];
            if (picture::transparent(rgba)) continue;
            const Dac colour = dac_of_rgb(rgba);
            if (palette[entries[i]] != colour) {
                ++moved_pixels;
                moved_colours.insert(colour);
            }
        }
    }
    out.exact = moved_pixels == 0;
    if (!out.exact)
        out.note = plural(moved_pixels, "pixel", "pixels") + " of " +
                   plural(moved_colours.size(), "colour", "colours") + " not in " + name +
                   " took the nearest of its colours";
    return out;
}

}  // namespace graflip::sprites
