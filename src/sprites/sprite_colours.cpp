#include "sprites/sprite_colours.h"

#include <map>
#include <set>

#include "format/failure.h"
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

Dac level(const uint8_t* rgba)
{
    return {dac_level(rgba[0]), dac_level(rgba[1]), dac_level(rgba[2])};
}

int distance(const Dac& a, const Dac& b)
{
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

// The entry for a colour: the first equal one, else the first nearest.
uint8_t entry_for(const Dac& colour, const std::vector<Dac>& palette)
{
    size_t best = 0;
    for (size_t e = 0; e < palette.size(); ++e) {
        if (palette[e] == colour) return static_cast<uint8_t>(e);
        if (distance(palette[e], colour) < distance(palette[best], colour)) best = e;
    }
    return static_cast<uint8_t>(best);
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
        fail("the colour step gave a palette or pixels of the wrong size");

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
    SpriteColours out;
    out.palette = palette;
    std::map<Dac, uint8_t> known;
    std::set<Dac> moved_colours;
    size_t moved_pixels = 0;
    for (const Picture& sprite : cells.sprites) {
        std::vector<uint8_t> entries;
        entries.reserve(sprite.rgba.size() / 4);
        for (size_t i = 0; i < sprite.rgba.size(); i += 4) {
            if (picture::transparent(&sprite.rgba[i])) {
                entries.push_back(0);
                continue;
            }
            const Dac colour = level(&sprite.rgba[i]);
            auto found = known.find(colour);
            if (found == known.end()) found = known.emplace(colour, entry_for(colour, palette)).first;
            if (palette[found->second] != colour) {
                ++moved_pixels;
                moved_colours.insert(colour);
            }
            entries.push_back(found->second);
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
