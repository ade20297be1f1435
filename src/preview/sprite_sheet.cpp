/*
 * Reads BSAVE files into a set of sprites of one size and lays the set out as one picture.
 * read_sprite_set walks each file array by array, checking an array's size before unpacking its
 * rows. Whether the set has masks is settled only after the last file, since one pair that fails
 * the test makes every array a sprite. Where an array does not fit the mode, the caller gets no
 * set and a reason, and can try another mode.
 */
#include "preview/sprite_sheet.h"

#include <algorithm>
#include <span>

#include "format/get_array.h"
#include "preview/bload.h"

namespace graflip::preview {

namespace {

struct Array {
    std::vector<uint8_t> colours;  // row by row
    bool padding_set = true;       // every padding bit of every row
};

uint16_t word_at(std::span<const uint8_t> data, size_t at)
{
    // Low byte first: the bytes 10 01 (hex) give 0110, or 272. The caller makes sure that both
    // bytes are there.
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

// The array of width x height at the start of `data`.
Array read_array(const ScreenMode& mode, int width, int height, std::span<const uint8_t> data)
{
    Array a;
    const auto w = static_cast<size_t>(width);
    a.colours.resize(w * static_cast<size_t>(height));
    const size_t row_bytes = get_row_bytes(mode, width);
    const size_t plane_bytes = get_plane_row_bytes(mode, width);
    // The bits of a plane row's last byte that hold no pixel.
    const auto padding = static_cast<uint8_t>(~get_row_end_bits(mode, width));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const std::span<const uint8_t> row = data.subspan(array_header_bytes + y * row_bytes, row_bytes);
        read_get_row(mode, row, std::span(a.colours).subspan(y * w, w));
        // A row holds its planes one after another, so with 2 bytes a plane, plane 1 ends at byte
        // 3.
        for (size_t p = 0; p < mode.planes; ++p)
            a.padding_set = a.padding_set && (row[p * plane_bytes + plane_bytes - 1] & padding) == padding;
    }
    return a;
}

// Whether `mask` is the mask of `sprite`, as graflip-sprites makes one.
bool is_mask_of(const ScreenMode& mode, const Array& mask, const Array& sprite)
{
    // The colour with all bits set: 15 of 16 colours, 255 of 256.
    const auto all = static_cast<uint8_t>(mode.colours - 1);
    if (!mask.padding_set) return false;
    // Both arrays have the same number of pixels, as read_sprite_set refuses a set of mixed sizes,
    // so one index serves both.
    for (size_t i = 0; i < mask.colours.size(); ++i)
        if ((mask.colours[i] != 0 && mask.colours[i] != all) || (mask.colours[i] == all && sprite.colours[i] != 0))
            return false;
    return true;
}

}  // namespace

std::optional<SpriteSet> read_sprite_set(const ScreenMode& mode, const std::vector<std::string>& files,
                                         std::string& why)
{
    const std::string screen = "SCREEN " + std::to_string(mode.screen) + "'s";
    SpriteSet set;
    std::vector<std::vector<Array>> arrays;  // each file's
    bool first = true;                       // the set's first array gives its size
    for (const std::string& path : files) {
        const BsaveFile file = read_bsave_file(path);
        const std::span<const uint8_t> data(file.data);
        arrays.emplace_back();
        for (size_t at = 0; at < data.size();) {
            // A tail too short for the header counts as width -1, which keeps word_at from reading
            // past the data.
            const int width = data.size() - at < array_header_bytes ? -1 : array_width(mode, word_at(data, at));
            const int height = width < 0 ? 0 : word_at(data, at + 2);
            if (first) {
                set.width = width;
                set.height = height;
                first = false;
            }
            const size_t size = width < 0 || height == 0 ? 0 : array_bytes(mode, width, height);
            const auto there = [&] {
                return path + " holds no set of " + screen + " arrays: the array at byte " + std::to_string(at);
            };
            // Size 0 stands for a bad width or a height of 0. Stopping here also keeps read_array
            // inside the data.
            if (size == 0 || size > data.size() - at) {
                why = there() + " is none of " + screen + " that the file holds whole";
                return std::nullopt;
            }
            if (width != set.width || height != set.height) {
                why = there() + " is " + std::to_string(width) + " x " + std::to_string(height) + ", not " +
                      std::to_string(set.width) + " x " + std::to_string(set.height) + " as the first";
                return std::nullopt;
            }
            arrays.back().push_back(read_array(mode, width, height, data.subspan(at)));
            // The next array starts right behind this one, and the loop ends when the last one
            // ends exactly with the data.
            at += size;
        }
        if (arrays.back().empty()) {
            why = path + " holds no arrays";
            return std::nullopt;
        }
    }
    set.masked = true;
    for (const std::vector<Array>& file : arrays) {
        // An odd number of arrays in one file rules out masks for the whole set, as a pair does
        // not run on into the next file.
        set.masked = set.masked && file.size() % 2 == 0;
        for (size_t i = 0; set.masked && i + 1 < file.size(); i += 2)
            set.masked = is_mask_of(mode, file[i + 1], file[i]);
    }
    // With masks, arrays 0, 2, 4 and so on are the sprites, and the masks between them are
    // dropped.
    for (const std::vector<Array>& file : arrays)
        for (size_t i = 0; i < file.size(); i += set.masked ? 2 : 1) set.sprites.push_back(file[i].colours);
    return set;
}

Screen sprite_sheet(const ScreenMode& mode, const SpriteSet& set)
{
    const int count = static_cast<int>(set.sprites.size());
    // Each sprite takes its width and one gap, after the gap at the left edge: 16 wide on a 320
    // screen, 316 / 20 = 15 fit. At least 1 is kept, for a sprite wider than the screen and for
    // the divisions by across below.
    const int across = std::max(1, std::min(count, (mode.width - sheet_gap) / (set.width + sheet_gap)));
    // Rounded up, so that a part-filled last row counts: 16 sprites, 15 across, give 30 / 15 = 2
    // rows.
    const int down = (count + across - 1) / across;
    Screen s;
    s.width = sheet_gap + across * (set.width + sheet_gap);
    s.height = sheet_gap + down * (set.height + sheet_gap);
    s.colour.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 0);
    const auto w = static_cast<size_t>(set.width);
    for (int n = 0; n < count; ++n) {
        // With 15 across and 16 x 16 sprites, sprite 15 starts the second row, at x 4 and y 24.
        const auto x = static_cast<size_t>(sheet_gap + n % across * (set.width + sheet_gap));
        const auto y = static_cast<size_t>(sheet_gap + n / across * (set.height + sheet_gap));
        // On colour 0 the mask's AND leaves 0, and the sprite's OR its pixels.
        const std::vector<uint8_t>& sprite = set.sprites[static_cast<size_t>(n)];
        for (size_t r = 0; r < static_cast<size_t>(set.height); ++r)
            std::copy_n(sprite.begin() + static_cast<std::ptrdiff_t>(r * w), w,
                        s.colour.begin() + static_cast<std::ptrdiff_t>((y + r) * static_cast<size_t>(s.width) + x));
    }
    return s;
}

}  // namespace graflip::preview
