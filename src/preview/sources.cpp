#include "preview/sources.h"

#include <algorithm>
#include <functional>

#include "dialogue/mode_texts.h"
#include "dialogue/sprite_program_mark.h"
#include "format/fault.h"
#include "format/hex.h"
#include "format/palette_file.h"
#include "io/file_front.h"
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

// "PIC.PU1 is", "PIC.PU1 to PIC.PU3 are".
std::string put_range(const Found& f)
{
    return f.put_arrays.size() == 1 ? f.put_arrays[0] + " is"
                                    : f.put_arrays.front() + " to " + f.put_arrays.back() + " are";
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

// graflip-sprites writes at most 9 files of arrays.
constexpr size_t most_sprite_files = 9;

// Whether the file is a program of graflip-sprites' (one larger than any
// it writes is none).
bool holds_sprite_program_mark(const std::string& path)
{
    constexpr size_t largest_program = 4 << 20;
    const FileFront front = read_whole(path, largest_program);
    const std::string_view text(reinterpret_cast<const char*>(front.bytes.data()), front.bytes.size());
    return front.fault.empty() && front.bytes.size() == front.size &&
           text.find(sprite_program_mark) != std::string_view::npos;
}

// Fails where the palette file holds another number of colours than the
// chosen screen shows; files_are names the files shown ("OUT.BSV is").
void check_palette(const Choice& c, const Found& f, size_t palette_colours, const std::string& files_are)
{
    const ScreenMode& mode = *c.mode;
    if (palette_colours != 0 && palette_colours != static_cast<size_t>(mode.colours))
        fail(Subject::input, Kind::refused, f.palette,
             f.palette + " holds " + std::to_string(palette_colours) + " colours, but " + files_are + " " +
                 screen_name(mode) + ", of " + std::to_string(mode.colours) + " colours");
}

// The screens that may be the files', where none is asked for: those of
// the palette's colours (any number where there is none) that `fits`,
// the one taken by default first, then those of fewer colours, then by
// number.
std::vector<const ScreenMode*> candidates(size_t palette_colours, const std::function<bool(const ScreenMode&)>& fits)
{
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* mode : all_screens)
        if ((palette_colours == 0 || static_cast<size_t>(mode->colours) == palette_colours) && fits(*mode))
            screens.push_back(mode);
    std::stable_sort(screens.begin(), screens.end(), [](const ScreenMode* a, const ScreenMode* b) {
        if (a->taken_by_default != b->taken_by_default) return a->taken_by_default;
        return a->colours < b->colours;
    });
    return screens;
}

// PUT arrays: the screen asked for, else the first that takes them as
// graflip places them, else the first that takes them at all.
Choice choose_put_arrays(const Found& f, size_t palette_colours, const ScreenMode* asked)
{
    Choice c;
    c.shown = Shown::put_arrays;
    c.images = f.put_arrays;
    std::string why;
    if (asked) {
        c.mode = asked;
        std::optional<std::vector<PutArray>> bands = read_put_arrays(*asked, f.put_arrays, why);
        if (!bands) fail(Subject::input, Kind::refused, f.put_arrays[0], why);
        c.put_arrays = std::move(*bands);
    } else {
        const std::optional<BsaveHeader> header = read_bsave_header(f.put_arrays[0]);
        const uint16_t segment = header ? header->segment : vga_segment;
        std::vector<const ScreenMode*> placed, taken;
        std::string first_why;
        for (const ScreenMode* mode : candidates(palette_colours, [segment](const ScreenMode& m) {
                 return m.segment == segment;
             })) {
            const std::optional<std::vector<PutArray>> bands = read_put_arrays(*mode, f.put_arrays, why);
            if (!bands) {
                if (first_why.empty()) first_why = why;
                continue;
            }
            const bool as_placed = placed_as_graflip_places(*mode, *bands);
            (as_placed ? placed : taken).push_back(mode);
            if (as_placed && !c.mode) {
                c.mode = mode;
                c.put_arrays = *bands;
            }
        }
        if (!c.mode && !taken.empty()) {
            c.mode = taken.front();
            c.put_arrays = *read_put_arrays(*c.mode, f.put_arrays, why);
        }
        if (!c.mode)
            fail(Subject::input, Kind::refused, f.put_arrays[0],
                 first_why.empty()
                     ? f.put_arrays[0] + " loads at segment " + hex_word(segment) + ", that of no screen" +
                           (palette_colours ? " of " + std::to_string(palette_colours) + " colours" : std::string())
                     : first_why);
        std::vector<const ScreenMode*> others = placed.empty() ? taken : placed;
        others.erase(std::remove(others.begin(), others.end(), c.mode), others.end());
        if (!others.empty())
            c.notes.push_back(put_range(f) + " shown as " + screen_name(*c.mode) + "; --screen=" +
                              screen_numbers(others) + " shows " + (f.put_arrays.size() == 1 ? "it" : "them") +
                              " as that screen");
    }
    check_palette(c, f, palette_colours, put_range(f));
    return c;
}

// A sprite set: the screen asked for, else the first whose arrays the
// files hold; nothing, with why, where there is none.
std::optional<Choice> choose_sprites(const Found& f, size_t palette_colours, const ScreenMode* asked,
                                     std::string& why)
{
    if (f.sprite_files.empty()) {
        why = "there is no " + f.base + ".BSV, nor " +
              numbered_file_names(f.base, most_sprite_files, one_file_extensions[0]).front();
        return std::nullopt;
    }
    Choice c;
    c.shown = Shown::sprites;
    c.images = f.sprite_files;
    const std::vector<const ScreenMode*> screens =
        asked ? std::vector<const ScreenMode*>{asked} : candidates(palette_colours, [](const ScreenMode&) { return true; });
    std::string first_why;
    for (const ScreenMode* mode : screens) {
        c.sprites = read_sprite_set(*mode, f.sprite_files, why);
        if (c.sprites) {
            c.mode = mode;
            break;
        }
        if (first_why.empty()) first_why = why;
    }
    if (!c.mode) {
        why = first_why.empty() ? "no screen shows " + std::to_string(palette_colours) + " colours" : first_why;
        return std::nullopt;
    }
    check_palette(c, f, palette_colours, "the sprites are");
    return c;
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
    for (size_t k = 1; k <= most_put_bands; ++k) {
        const std::string band = find_ignoring_case(base + ".PU" + std::to_string(k));
        if (!exists(band)) break;
        f.put_arrays.push_back(band);
    }
    f.program = find_ignoring_case(base + ".BAS");
    f.sprites_program = holds_sprite_program_mark(f.program);
    if (f.has_bsv) {
        f.sprite_files = {f.bsv};
    } else {
        for (const std::string& name : numbered_file_names(base, most_sprite_files, one_file_extensions[0])) {
            const std::string file = find_ignoring_case(name);
            if (!exists(file)) break;
            f.sprite_files.push_back(file);
        }
    }
    return f;
}

namespace {

// Image files of the screen's memory.
Choice choose_memory(const Found& f, size_t palette_colours, const ScreenMode* asked)
{
    Choice c;
    std::string note;
    const bool both = f.has_bsv && any(f.has_plane);
    if (asked) {
        c.mode = asked;
        if (!asked->planar() && !f.has_bsv)
            fail(Subject::input, Kind::missing, f.bsv,
                 f.bsv + " is missing: " + screen_name(*asked) + " shows one image file, " + f.base + ".BSV");
    } else {
        const bool shows_bsv = f.has_bsv && !(both && planes_show(palette_colours));
        c.mode = shows_bsv ? &screen_of_bsv(f, palette_colours, note) : screen_of_files(true, vga_segment, 0);
        if (both)
            note = !shows_bsv ? "both " + f.bsv + " and plane files are there; showing the plane files, " +
                                      "which the " + std::to_string(palette_colours) + " colours of " + f.palette +
                                      " match"
                     : palette_colours != 0 ? "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                                                  ", which the " + std::to_string(palette_colours) + " colours of " +
                                                  f.palette + " match"
                                            : "both " + f.bsv + " and plane files are there; showing " + f.bsv +
                                                  " (no palette file tells which was made last)";
        else if (!shows_bsv && (palette_colours == 0 || planes_show(palette_colours)))
            note = other_plane_screens(f, *c.mode);
    }
    if (!note.empty()) c.notes.push_back(note);
    const ScreenMode& mode = *c.mode;
    check_palette(c, f, palette_colours, mode.planar() ? plane_range(f) + " make" : f.bsv + " is");
    c.images = mode.planar() ? plane_files(f) : std::vector<std::string>{f.bsv};
    return c;
}

}  // namespace

Choice choose(const Found& f, size_t palette_colours, const ScreenMode* asked, bool sprites)
{
    std::string shown_as_screen;  // why the files of graflip-sprites' program are not its sprites
    if (sprites || f.sprites_program) {
        std::string why;
        if (std::optional<Choice> c = choose_sprites(f, palette_colours, asked, why)) return std::move(*c);
        if (sprites) fail(Subject::input, Kind::refused, f.sprite_files.empty() ? f.base : f.sprite_files[0], why);
        shown_as_screen = f.program + " is graflip-sprites' program, but " + why + "; showing the files as a screen";
    }
    // With PUT arrays there, plane files are shown only where the first is.
    const bool memory = f.has_bsv || (f.put_arrays.empty() ? any(f.has_plane) : f.has_plane[0]);
    if (!memory && f.put_arrays.empty())
        fail(Subject::input, Kind::missing, f.base,
             "no image files under " + f.base + ": neither " + f.base + ".BSV, " + plane_range(f) + " nor " + f.base +
                 ".PU1");
    Choice c = memory ? choose_memory(f, palette_colours, asked) : choose_put_arrays(f, palette_colours, asked);
    if (!shown_as_screen.empty()) c.notes.insert(c.notes.begin(), shown_as_screen);
    if (memory && !f.put_arrays.empty())
        c.notes.push_back("both " + f.put_arrays[0] + " and image files are there; showing the image files, " +
                          (c.mode->planar() ? plane_range(f) : f.bsv) + "; the PUT arrays are shown where there are none");
    return c;
}

}  // namespace graflip::preview
