/*
 * Loads the numbered PUT array files and the palette of a background, and works out which screen
 * they were made for. read_background() gathers the files first and picks candidate screens by the
 * number of palette colours. bands_on() then tests the bands against one candidate at a time, by
 * recomputing where a picture of that size would be placed and comparing. The first screen that
 * fits is taken; otherwise the run of checks ends in a Fault.
 */
#include "sprites/background.h"

#include <algorithm>
#include <optional>
#include <span>

#include "format/bsave.h"
#include "format/fault.h"
#include "format/get_array.h"
#include "format/hex.h"
#include "format/put_bands.h"
#include "io/file_front.h"
#include "io/names.h"
#include "io/paths.h"
#include "picture/given_palette.h"

namespace graflip::sprites {

namespace {

// A band's file as BLOAD reads it: the header, and the bytes it loads.
struct BandFile {
    std::string path;
    BsaveHeader header;
    std::vector<uint8_t> data;
};

BandFile read_band(const std::string& path)
{
    // Room for the header and the most bytes a 16-bit length can count.
    const FileFront front = read_whole(path, bsave_header_size + 0xFFFF);
    if (!front.fault.empty())
        fail(Subject::input, Kind::unreadable, path, path + ": cannot read the background: " + front.fault);
    BandFile band{path, {}, {}};
    // A shorter file leaves the header at its defaults; the size test that comes first in the next
    // condition then refuses it.
    if (front.bytes.size() >= bsave_header_size)
        band.header = parse_bsave_header(std::span(front.bytes).first<bsave_header_size>());
    if (front.bytes.size() < bsave_header_size || band.header.marker != bsave_marker ||
        front.bytes.size() < bsave_header_size + size_t{band.header.length})
        fail(Subject::input, Kind::damaged, path,
             path + " is no whole BSAVE file, so no PUT array of graflip --put for the background");
    // Bytes beyond the stated length are left out, so data.size() equals header.length, and
    // bands_on() can compare it with the array's computed size.
    band.data.assign(front.bytes.begin() + bsave_header_size,
                     front.bytes.begin() + bsave_header_size + band.header.length);
    return band;
}

// Little-endian, low byte first: 40 01 gives 0x0140, 320. The caller must make sure that at + 1
// lies inside data.
uint16_t word_at(const std::vector<uint8_t>& data, size_t at)
{
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

std::string screen_name(const ScreenMode& mode)
{
    return "SCREEN " + std::to_string(mode.screen);
}

// The bands as the mode's picture, or nothing, with why, where they are
// none.
std::optional<std::vector<BackgroundBand>> bands_on(const ScreenMode& mode, const std::vector<BandFile>& files,
                                                    const std::string& name, std::string& why)
{
    std::vector<BackgroundBand> bands;
    int rows = 0;
    for (const BandFile& f : files) {
        if (f.header.segment != mode.segment) {
            why = f.path + " loads at " + hex_word(f.header.segment) + ", not at " + screen_name(mode) + "'s " +
                  hex_word(mode.segment) + ": " + name + " is a picture of another screen";
            return std::nullopt;
        }
        // A width of -1 marks data too short for the array's two words. The height is then set to
        // 0 without reading the second word.
        const int width = f.data.size() < array_header_bytes ? -1 : array_width(mode, word_at(f.data, 0));
        const int height = width < 0 ? 0 : word_at(f.data, 2);
        const std::optional<ScreenPlace> at = screen_place(mode, f.header.offset);
        // The order matters: the size is computed only from a usable width and height, and the
        // place is read only after it is known to exist. A band may touch the right or bottom edge
        // of the screen but not pass it.
        if (width < 0 || height == 0 || array_bytes(mode, width, height) != f.data.size() || !at ||
            at->x + width > mode.width || at->y + height > mode.rows) {
            why = f.path + " holds no array of " + screen_name(mode) + " within its screen: " + name +
                  " is a picture of another screen";
            return std::nullopt;
        }
        bands.push_back({f.path, at->x, at->y, width, height, f.data.size()});
        rows += height;
    }
    // Where graflip --put puts a picture of these rows on the mode's screen.
    const BackgroundBand& first = bands.front();
    // The sum of the rows may exceed the screen, so it is limited before it is narrowed to 16
    // bits. Such a stack is refused below by the test of rows against mode.rows.
    const int top = bsave_layout(static_cast<int16_t>(std::min(rows, static_cast<int>(mode.rows))), mode).top_rows;
    const std::vector<PutBand> placed = put_bands(mode, first.width, rows, first.x, top);
    // Equal counts are required before the loop, which keeps placed[k] within range.
    bool same = placed.size() == bands.size() && rows <= mode.rows;
    for (size_t k = 0; same && k < bands.size(); ++k)
        same = bands[k].width == first.width && bands[k].x == placed[k].x && bands[k].y == placed[k].y &&
               bands[k].height == placed[k].rows;
    if (!same) {
        why = name + "'s bands are not where graflip --put puts a picture of " + std::to_string(first.width) +
              " x " + std::to_string(rows) + " on " + screen_name(mode) + ": it is a picture of another screen";
        return std::nullopt;
    }
    return bands;
}

}  // namespace

BackgroundPicture read_background(const std::string& name, const ScreenMode* asked)
{
    const std::string base = cut_name(name);
    std::vector<BandFile> files;
    // The numbers must run without a gap: with .PU1 and .PU3 on disk, only .PU1 is read.
    for (size_t k = 1; k <= most_put_bands; ++k) {
        const std::string band = find_ignoring_case(base + ".PU" + std::to_string(k));
        if (!exists(band)) break;
        files.push_back(read_band(band));
    }
    // This also guarantees bands_on() at least one band, which it needs for bands.front().
    if (files.empty())
        fail(Subject::input, Kind::missing, base + ".PU1",
             "--background=" + name + ": there is no " + base + ".PU1, the first PUT array of graflip --put",
             "graflip --put PICTURE " + base + " makes one, or give a colour as RRGGBB");
    BackgroundPicture picture;
    picture.name = name;
    picture.palette_file = find_ignoring_case(base + std::string(palette_extension));
    if (!exists(picture.palette_file))
        fail(Subject::input, Kind::missing, picture.palette_file,
             "--background=" + name + ": there is no " + picture.palette_file +
                 ", the picture's palette, which the frames are drawn on");
    picture.palette = picture::read_given_palette(picture.palette_file);
    const size_t colours = picture.palette.size();

    std::vector<const ScreenMode*> screens;
    if (asked) {
        // With a screen asked for, a palette of another size is refused at once, before the bands
        // are compared, and no other screen is tried.
        if (static_cast<size_t>(asked->colours) != colours)
            fail(Subject::input, Kind::refused, picture.palette_file,
                 picture.palette_file + " holds " + std::to_string(colours) + " colours, but " + screen_name(*asked) +
                     " shows " + std::to_string(asked->colours) + ": " + name + " is a picture of another screen");
        screens.push_back(asked);
    } else {
        for (const ScreenMode* mode : all_screens)
            if (static_cast<size_t>(mode->colours) == colours) screens.push_back(mode);
        // Screens taken by default move to the front; within both groups the order of all_screens
        // is kept, so the choice stays the same from run to run.
        std::stable_partition(screens.begin(), screens.end(), [](const ScreenMode* m) { return m->taken_by_default; });
    }
    std::string why, first_why;
    for (const ScreenMode* mode : screens) {
        if (std::optional<std::vector<BackgroundBand>> bands = bands_on(*mode, files, name, why)) {
            // Only the pointer is stored, so the ScreenMode must outlive the picture.
            picture.mode = mode;
            picture.bands = std::move(*bands);
            return picture;
        }
        // Each failed screen overwrites why. The reason kept is that of the first candidate, the
        // preferred one, rather than of the last one tried.
        if (first_why.empty()) first_why = why;
    }
    fail(Subject::input, Kind::refused, files.front().path, first_why);
}

}  // namespace graflip::sprites
