// THROWAWAY STAND-IN for the colour step, so that graflip-import builds and
// its tests run until the real one (quantiser, dithering, palette mapping)
// lands; it is deleted then. Exact colours when they fit, entry 0 the
// border when asked; otherwise each pixel the nearest of the first colours
// met. It never dithers.
#include <map>

#include "import/colour/colour_picture.h"

namespace graflip::import {

namespace {

Dac level(const uint8_t* p)
{
    return {dac_level(p[0]), dac_level(p[1]), dac_level(p[2])};
}

int distance(const Dac& a, const Dac& b)
{
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

}  // namespace

size_t count_colours(const Picture& picture, size_t most)
{
    std::map<Dac, int> seen;
    for (size_t i = 0; i < picture.rgba.size() && seen.size() <= most; i += 4)
        if (!transparent(&picture.rgba[i])) seen.emplace(level(&picture.rgba[i]), 0);
    return seen.size();
}

ColouredPicture colour_picture(const Picture& picture, const ColourRequest& request)
{
    const auto n = static_cast<size_t>(request.colours);
    ColouredPicture out;
    std::map<Dac, uint8_t> entry;
    if (!request.fixed_palette.empty()) {
        out.palette = request.fixed_palette;
    } else {
        if (request.border) out.palette.push_back(*request.border);
        for (size_t i = 0; i < picture.rgba.size() && out.palette.size() < n; i += 4) {
            if (transparent(&picture.rgba[i])) continue;
            const Dac d = level(&picture.rgba[i]);
            bool known = false;
            for (const Dac& p : out.palette) known = known || p == d;
            if (!known) out.palette.push_back(d);
        }
        out.palette.resize(n, Dac{0, 0, 0});
    }
    out.exact = true;
    out.pixels.reserve(picture.rgba.size() / 4);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        if (transparent(&picture.rgba[i])) {
            out.pixels.push_back(0);
            continue;
        }
        const Dac d = level(&picture.rgba[i]);
        auto found = entry.find(d);
        if (found == entry.end()) {
            size_t best = 0;
            for (size_t e = 1; e < n; ++e)
                if (distance(out.palette[e], d) < distance(out.palette[best], d)) best = e;
            found = entry.emplace(d, static_cast<uint8_t>(best)).first;
        }
        if (out.palette[found->second] != d) out.exact = false;
        out.pixels.push_back(found->second);
    }
    return out;
}

}  // namespace graflip::import
