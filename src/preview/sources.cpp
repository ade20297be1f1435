#include "preview/sources.h"

#include "format/failure.h"
#include "io/names.h"
#include "io/paths.h"

namespace graflip::preview {

namespace {

bool any(const std::array<bool, 4>& a)
{
    return a[0] || a[1] || a[2] || a[3];
}

std::string plane_range(const Found& f)
{
    return f.base + ".SV1 to " + f.base + ".SV4";
}

}  // namespace

Found find_files(const std::string& base)
{
    Found f;
    f.base = base;
    f.bsv = find_ignoring_case(base + std::string(screen_13.image_extensions[0]));
    f.has_bsv = exists(f.bsv);
    for (size_t k = 0; k < f.planes.size(); ++k) {
        f.planes[k] = find_ignoring_case(base + std::string(screen_12.image_extensions[k]));
        f.has_plane[k] = exists(f.planes[k]);
    }
    f.palette = find_ignoring_case(base + ".plt");
    f.has_palette = exists(f.palette);
    return f;
}

Choice choose(const Found& f, size_t palette_colours)
{
    if (!f.has_bsv && !any(f.has_plane))
        fail("no image files under " + f.base + ": neither " + f.base + ".BSV nor " + plane_range(f));

    Choice c;
    const bool both = f.has_bsv && any(f.has_plane);
    const bool shows_bsv = f.has_bsv && !(both && palette_colours == 16);
    c.mode = shows_bsv ? &screen_13 : &screen_12;
    if (both) {
        c.note = !shows_bsv
                     ? "both " + f.bsv + " and plane files are there; showing the plane files, " +
                           "which the 16 colours of " + f.palette + " match"
                 : palette_colours == 256
                     ? "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                           ", which the 256 colours of " + f.palette + " match"
                     : "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                           " (no palette file tells which was made last)";
    }

    if (shows_bsv) {
        if (palette_colours == 16)
            fail(f.palette + " holds 16 colours, but " + f.bsv + " is a 256-colour screen");
        c.images = {f.bsv};
        return c;
    }

    for (size_t k = 0; k < 4; ++k)
        if (!f.has_plane[k])
            fail(f.planes[k] + " is missing: a 16-colour screen needs all four plane files, " +
                 plane_range(f));
    if (palette_colours == 256)
        fail(f.palette + " holds 256 colours, but " + plane_range(f) + " make a 16-colour screen");
    c.images.assign(f.planes.begin(), f.planes.end());
    return c;
}

}  // namespace graflip::preview
