#include "sprites/sprite_colours.h"

#include <set>

#include "format/fault.h"
#include "picture/colour/colour_picture.h"

namespace graflip::sprites {

namespace {

using picture::Picture;

// All the sprites one above the other, one picture for the colour step.
Picture stacked(const Cells& cells)
{
    Picture p{cells.width, cells.height * static_cast<int>(cells.sprites.size()), {}};
    for (const Picture& s : cells.sprites) p.rgba.insert(p.rgba.end(), s.rgba.begin(), s.rgba.end());
    return p;
}

std::string plural(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

size_t count_colours(const Cells& cells, size_t most)
{
    return picture::count_colours(stacked(cells), most);
}

SpriteColours own_colours(const Cells& cells, int colours)
{
    picture::ColourRequest request;
    request.colours = colours;
    request.dither = picture::Dither::none;
    const Picture all = stacked(cells);
    const picture::ColouredPicture coloured = picture::colour_picture(all, request);
    const size_t per_sprite = static_cast<size_t>(cells.width) * static_cast<size_t>(cells.height);
    if (coloured.palette.size() != static_cast<size_t>(colours) || coloured.pixels.size() != per_sprite * cells.sprites.size())
        fail(Subject::program, Kind::refused, {}, "the colour step gave a palette or pixels of the wrong size");

    SpriteColours out;
    out.palette = coloured.palette;
    out.exact = coloured.exact;
    out.note = coloured.note;
    for (size_t s = 0; s < cells.sprites.size(); ++s) {
        const auto from = coloured.pixels.begin() + static_cast<std::ptrdiff_t>(s * per_sprite);
        std::vector<uint8_t> entries(from, from + static_cast<std::ptrdiff_t>(per_sprite));
        // The colour step gives transparent pixels entry 0 already; kept so
        // whatever it does, as the mask relies on it.
        for (size_t i = 0; i < per_sprite; ++i)
            if (picture::transparent(&cells.sprites[s].rgba[4 * i])) entries[i] = 0;
        out.entries.push_back(std::move(entries));
    }
    return out;
}

SpriteColours given_colours(const Cells& cells, const std::vector<Dac>& palette, const std::string& name)
{
    // The colour step maps to a given palette as graflip-import does: a
    // colour in it takes its first entry of that colour, any other the
    // nearest as the eye sees it.
    picture::ColourRequest request;
    request.colours = static_cast<int>(palette.size());
    request.dither = picture::Dither::none;
    request.fixed_palette = palette;
    const picture::ColouredPicture coloured = picture::colour_picture(stacked(cells), request);
    const size_t per_sprite = static_cast<size_t>(cells.width) * static_cast<size_t>(cells.height);
    if (coloured.pixels.size() != per_sprite * cells.sprites.size())
        fail(Subject::program, Kind::refused, {}, "the colour step gave pixels of the wrong size");

    SpriteColours out;
    out.palette = palette;
    std::set<Dac> moved_colours;
    size_t moved_pixels = 0;
    for (size_t s = 0; s < cells.sprites.size(); ++s) {
        const auto from = coloured.pixels.begin() + static_cast<std::ptrdiff_t>(s * per_sprite);
        std::vector<uint8_t> entries(from, from + static_cast<std::ptrdiff_t>(per_sprite));
        for (size_t i = 0; i < per_sprite; ++i) {
            // Transparent pixels have entry 0 from the colour step already.
            const uint8_t* rgba = &cells.sprites[s].rgba[4 * i];
            if (picture::transparent(rgba)) continue;
            const Dac colour = dac_of_rgb(rgba);
            if (palette[entries[i]] != colour) {
                ++moved_pixels;
                moved_colours.insert(colour);
            }
        }
        out.entries.push_back(std::move(entries));
    }
    out.exact = moved_pixels == 0;
    if (!out.exact)
        out.note = plural(moved_pixels, "pixel", "pixels") + " of " +
                   plural(moved_colours.size(), "colour", "colours") + " not in " + name +
                   " took the nearest of its colours";
    return out;
}

}  // namespace graflip::sprites
