#include "preview/sources.h"

#include "dialogue/mode_texts.h"
#include "format/fault.h"
#include "format/palette_file.h"
#include "io/names.h"
#include "io/paths.h"
#include "preview/bload.h"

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

std::string screen_name(const ScreenMode& mode)
{
    return "SCREEN " + std::to_string(mode.screen);
}

// The plane files of f for the mode; fails for one that is missing.
std::vector<std::string> plane_files(const Found& f)
{
    for (size_t k = 0; k < 4; ++k)
        if (!f.has_plane[k])
            fail(Subject::input, Kind::missing, f.planes[k],
                 f.planes[k] + " is missing: a 16-colour screen needs all four plane files, " + plane_range(f));
    return {f.planes.begin(), f.planes.end()};
}

// Which screen a .BSV is without one asked for: the screen of one file at
// its segment with the palette's colours, the one taken by default first
// (SCREEN 13 at A000), else the one of fewest colours (SCREEN 2 at B800);
// note says where it could be another's.
const ScreenMode& screen_of_bsv(const Found& f, size_t palette_colours, std::string& note)
{
    const std::optional<BsaveHeader> header = read_bsave_header(f.bsv);
    const uint16_t segment = header ? header->segment : vga_segment;
    const ScreenMode* mode = screen_of_files(false, segment, palette_colours);
    if (!mode) mode = screen_of_files(false, segment, 0);
    if (!mode) mode = screen_of_files(false, vga_segment, 0);
    if (palette_colours == 0 && header) {
        // Another screen of one file at that segment whose memory holds it.
        for (const ScreenMode* other : all_screens)
            if (other != mode && !other->planar() && other->segment == segment &&
                header->length <= other->memory_bytes() && mode->taken_by_default)
                note = f.bsv + " is shown as SCREEN " + std::to_string(mode->screen) + "'s " +
                       std::to_string(mode->colours) + " colours; --screen=" + std::to_string(other->screen) +
                       " shows it as SCREEN " + std::to_string(other->screen) + "'s " +
                       std::to_string(other->colours) + " colours";
    }
    return *mode;
}

// Whether a palette of this many colours is one that plane files show.
bool planes_show(size_t palette_colours)
{
    for (const ScreenMode* mode : all_screens)
        if (mode->planar() && static_cast<size_t>(mode->colours) == palette_colours) return true;
    return false;
}

// Plane files are the default screen's, and may be another 16-colour
// screen's where their length fits its memory.
std::string other_plane_screens(const Found& f, const ScreenMode& shown)
{
    const std::optional<BsaveHeader> header = read_bsave_header(f.planes[0]);
    std::vector<const ScreenMode*> could;
    for (const ScreenMode* mode : all_screens)
        if (mode != &shown && mode->planar() && header && header->length <= mode->memory_bytes())
            could.push_back(mode);
    if (could.empty()) return {};
    return plane_range(f) + " are shown as SCREEN " + std::to_string(shown.screen) + "; --screen=" +
           screen_numbers(could) + " shows them as that screen";
}

}  // namespace

Found find_files(const std::string& base)
{
    Found f;
    f.base = base;
    f.bsv = find_ignoring_case(base + std::string(one_file_extensions[0]));
    f.has_bsv = exists(f.bsv);
    for (size_t k = 0; k < f.planes.size(); ++k) {
        f.planes[k] = find_ignoring_case(base + std::string(plane_extensions[k]));
        f.has_plane[k] = exists(f.planes[k]);
    }
    f.palette = find_ignoring_case(base + std::string(palette_extension));
    f.has_palette = exists(f.palette);
    return f;
}

Choice choose(const Found& f, size_t palette_colours, const ScreenMode* asked)
{
    if (!f.has_bsv && !any(f.has_plane))
        fail(Subject::input, Kind::missing, f.base,
             "no image files under " + f.base + ": neither " + f.base + ".BSV nor " + plane_range(f));

    Choice c;
    const bool both = f.has_bsv && any(f.has_plane);
    if (asked) {
        c.mode = asked;
        if (!asked->planar() && !f.has_bsv)
            fail(Subject::input, Kind::missing, f.bsv,
                 f.bsv + " is missing: " + screen_name(*asked) + " shows one image file, " + f.base + ".BSV");
    } else {
        const bool shows_bsv = f.has_bsv && !(both && planes_show(palette_colours));
        c.mode = shows_bsv ? &screen_of_bsv(f, palette_colours, c.note) : screen_of_files(true, vga_segment, 0);
        if (both)
            c.note = !shows_bsv ? "both " + f.bsv + " and plane files are there; showing the plane files, " +
                                      "which the " + std::to_string(palette_colours) + " colours of " + f.palette +
                                      " match"
                     : palette_colours != 0 ? "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                                                  ", which the " + std::to_string(palette_colours) + " colours of " +
                                                  f.palette + " match"
                                            : "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                                                  " (no palette file tells which was made last)";
        else if (!shows_bsv && (palette_colours == 0 || planes_show(palette_colours)))
            c.note = other_plane_screens(f, *c.mode);
    }
    const ScreenMode& mode = *c.mode;
    if (palette_colours != 0 && palette_colours != static_cast<size_t>(mode.colours))
        fail(Subject::input, Kind::refused, f.palette,
             f.palette + " holds " + std::to_string(palette_colours) + " colours, but " +
                 (mode.planar() ? plane_range(f) + " make " : f.bsv + " is ") + screen_name(mode) + ", of " +
                 std::to_string(mode.colours) + " colours");
    c.images = mode.planar() ? plane_files(f) : std::vector<std::string>{f.bsv};
    return c;
}

}  // namespace graflip::preview
