/*
 * Reads PUT arrays from BSAVE files and draws them on a screen. read_put_arrays() takes each file
 * through read_put_array(), which checks segment, place, size and fit, and stops at the first bad
 * one with a reason. put_screen() does no checks of its own and relies on those.
 * placed_as_graflip_places() draws nothing; it only tells whether a set of bands lies where a
 * picture's bands would.
 */
#include "preview/put_screen.h"

#include <span>

#include "format/get_array.h"
#include "format/hex.h"
#include "preview/bload.h"

namespace graflip::preview {

namespace {

uint16_t word_at(const std::vector<uint8_t>& data, size_t at)
{
    // The low byte comes first: bytes 0x40, 0x01 make 0x0140, which is 320. Both at and at + 1
    // must lie inside the data.
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

// The band in the file, or nothing, with why.
std::optional<PutArray> read_put_array(const ScreenMode& mode, const std::string& path, std::string& why)
{
    BsaveFile file = read_bsave_file(path);
    const std::string screen = "SCREEN " + std::to_string(mode.screen);
    if (file.header.segment != mode.segment) {
        why = path + " loads at segment " + hex_word(file.header.segment) + ", not " + screen + "'s " +
              hex_word(mode.segment);
        return std::nullopt;
    }
    const std::optional<ScreenPlace> at = screen_place(mode, file.header.offset);
    // A file too short for the header gets width -1, so neither this line nor the next reads words
    // that are not there. The first word goes through array_width() because its meaning depends on
    // the mode.
    const int width = file.data.size() < array_header_bytes ? -1 : array_width(mode, word_at(file.data, 0));
    const int height = width < 0 ? 0 : word_at(file.data, 2);
    // The order matters: at is known to hold a place, and the width to be valid, before the last
    // check uses them. An array may touch the right and bottom edges but not pass them.
    if (!at) {
        why = path + "'s place, offset " + hex_word(file.header.offset) + ", is on no row of " + screen;
    } else if (width < 0 || height == 0 || array_bytes(mode, width, height) != file.data.size()) {
        why = path + " holds no array of " + screen + ": its " + std::to_string(file.data.size()) +
              " bytes are not the size its first two words give";
    } else if (at->x + width > mode.width || at->y + height > mode.rows) {
        why = path + ": an array of " + std::to_string(width) + " x " + std::to_string(height) + " at " +
              std::to_string(at->x) + ", " + std::to_string(at->y) + " does not fit " + screen + "'s " +
              std::to_string(mode.width) + " x " + std::to_string(mode.rows);
    } else {
        // The data moves into the array with its header still in front, which is why put_screen()
        // skips array_header_bytes.
        return PutArray{*at, width, height, std::move(file.data)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<PutArray>> read_put_arrays(const ScreenMode& mode, const std::vector<std::string>& files,
                                                     std::string& why)
{
    std::vector<PutArray> bands;
    for (const std::string& path : files) {
        std::optional<PutArray> band = read_put_array(mode, path, why);
        // One bad file spoils the whole set: the bands read so far are dropped, and why speaks of
        // that file.
        if (!band) return std::nullopt;
        bands.push_back(std::move(*band));
    }
    return bands;
}

bool placed_as_graflip_places(const ScreenMode& mode, const std::vector<PutArray>& bands)
{
    if (bands.empty()) return false;
    int rows = 0;
    for (const PutArray& band : bands) {
        const PutArray& first = bands.front();
        // The bands must be equally wide, share their left edge and follow each other without gap
        // or overlap. With the first at row 20 and 100 rows high, the second must start at row
        // 120.
        if (band.width != first.width || band.at.x != first.at.x || band.at.y != first.at.y + rows) return false;
        rows += band.height;
    }
    // The stack as a whole must also start where a picture of that height does: bands of 100 and
    // 60 rows are held against the top_rows of a 160-row picture.
    return bands.front().at.y == bsave_layout(static_cast<int16_t>(rows), mode).top_rows;
}

Screen put_screen(const ScreenMode& mode, const std::vector<PutArray>& bands)
{
    // Pixels that no band covers stay colour 0.
    Screen s{mode.width, mode.rows, std::vector<uint8_t>(static_cast<size_t>(mode.width) * mode.rows, 0)};
    for (const PutArray& band : bands) {
        const size_t row_bytes = get_row_bytes(mode, band.width);
        for (int r = 0; r < band.height; ++r) {
            const auto y = static_cast<size_t>(band.at.y + r);
            // Row r starts after the header and r full rows of bytes. The target is exactly the
            // band's width, from its x on row y: in a 320-wide screen, x 8 on row 2 is pixel 648.
            read_get_row(mode, std::span(band.data).subspan(array_header_bytes + static_cast<size_t>(r) * row_bytes),
                         std::span(s.colour).subspan(y * static_cast<size_t>(mode.width) + static_cast<size_t>(band.at.x),
                                                     static_cast<size_t>(band.width)));
        }
    }
    return s;
}

}  // namespace graflip::preview
