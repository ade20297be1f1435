/*
 * Takes a player's frames out of its BSAVE arrays and draws them, side by side or over a
 * background. read_frames loads every file, then cuts each frame's box and mask out with array_at,
 * checking sizes and places as it goes. frame_strip and played both draw through draw(), which
 * checks no bounds itself and relies on those checks.
 */
#include "preview/frames.h"

#include <algorithm>
#include <span>

#include "format/fault.h"
#include "format/get_array.h"
#include "preview/bload.h"
#include "preview/sprite_sheet.h"

namespace graflip::preview {

namespace {

// The most pixels of a strip: a 64 MB picture.
constexpr size_t most_strip_pixels = size_t{1} << 26;

// Little-endian: the bytes 34 12 give 0x1234. The caller makes sure that at + 1 lies within data.
uint16_t word_at(const std::vector<uint8_t>& data, size_t at)
{
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

// An array unpacked to one colour number a pixel, width * height of them, row by row.
struct Array {
    int width = 0, height = 0;
    std::vector<uint8_t> colour;
};

// The array at `element` of the file's data, or a Fault naming the file.
Array array_at(const ScreenMode& mode, const std::vector<uint8_t>& data, size_t element, const std::string& path,
               const std::string& what)
{
    // Elements are 2-byte integers, so element 10 begins at byte 20.
    const size_t at = 2 * element;
    // The element is compared with half the size first: a huge one could make 2 * element wrap
    // round, and with this test passed, data.size() - at cannot go below 0. Only then are the
    // header's words read. A width of -1 stands for no array here.
    const int width = element > data.size() / 2 || data.size() - at < array_header_bytes
                          ? -1
                          : array_width(mode, word_at(data, at));
    const int height = width < 0 ? 0 : word_at(data, at + 2);
    // The whole array, by the size its own header gives, has to fit in what is left of the data,
    // so the rows below can be cut out without further checks.
    if (width < 0 || height == 0 || array_bytes(mode, width, height) > data.size() - at)
        fail(Subject::input, Kind::refused, path,
             path + " holds no array of SCREEN " + std::to_string(mode.screen) + " at element " +
                 std::to_string(element) + ", where the player's CONST line puts " + what);
    Array a{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    // Rows lie row_bytes apart in the file, but w pixels apart in colour.
    const size_t row_bytes = get_row_bytes(mode, width);
    const auto w = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y)
        read_get_row(mode, std::span(data).subspan(at + array_header_bytes + y * row_bytes, row_bytes),
                     std::span(a.colour).subspan(y * w, w));
    return a;
}

// The frame drawn on the screen with its top left at x, y, as PUT draws
// its mask with AND and itself with OR (with PSET where it has no mask).
void draw(Screen& screen, const Frame& frame, int x, int y)
{
    const auto w = static_cast<size_t>(frame.width);
    for (size_t r = 0; r < static_cast<size_t>(frame.height); ++r)
        for (size_t c = 0; c < w; ++c) {
            // The frame must lie wholly on the screen: nothing is clipped here.
            uint8_t& pixel = screen.colour[(static_cast<size_t>(y) + r) * static_cast<size_t>(screen.width) +
                                           static_cast<size_t>(x) + c];
            const size_t i = r * w + c;
            // Where the mask is 15 and the frame 0, a pixel of 5 stays 5; where the mask is 0 and
            // the frame 9, it becomes 9. Without a mask the old pixel is dropped.
            pixel = static_cast<uint8_t>((frame.mask.empty() ? 0 : pixel & frame.mask[i]) | frame.colour[i]);
        }
}

}  // namespace

std::vector<Frame> read_frames(const ScreenMode& mode, const PlayerFacts& player, const std::vector<std::string>& files)
{
    std::vector<std::vector<uint8_t>> data;
    // data keeps the order of files, so one index serves for both. Files that no frame uses are
    // read too, and fail if they are bad.
    for (const std::string& path : files) data.push_back(read_bsave_file(path).data);
    const std::string screen = "SCREEN " + std::to_string(mode.screen);
    // The frame's whole area is held against the screen here, and each box against that area
    // further down; together they keep every box that played() draws on a screen of the mode's
    // size. files must not be empty, as its first name goes into the message.
    if (player.width < 1 || player.height < 1 || player.play_x < 0 || player.play_y < 0 ||
        player.play_x + player.width > mode.width || player.play_y + player.height > mode.rows)
        fail(Subject::input, Kind::refused, files.front(),
             "the player draws a frame of " + std::to_string(player.width) + " x " + std::to_string(player.height) +
                 " at " + std::to_string(player.play_x) + ", " + std::to_string(player.play_y) + ", not within " +
                 screen + "'s " + std::to_string(mode.width) + " x " + std::to_string(mode.rows));
    std::vector<Frame> frames;
    for (size_t n = 0; n < player.frames.size(); ++n) {
        const PlayerFrame& p = player.frames[n];
        const std::string name = "frame " + std::to_string(n);
        // Arrays count from 0 here and from 1 in the message, as files[2] is the third array.
        if (p.file >= files.size())
            fail(Subject::input, Kind::missing, files.front(),
                 "the player's " + name + " is in array " + std::to_string(p.file + 1) + " of the " +
                     std::to_string(files.size()) + " that its .BSV files hold");
        const std::string& path = files[p.file];
        Array box = array_at(mode, data[p.file], p.element, path, name);
        Frame f{p.x, p.y, box.width, box.height, std::move(box.colour), {}, p.ms};
        if (p.mask != no_mask_element) {
            Array mask = array_at(mode, data[p.file], p.mask, path, name + "'s mask");
            // draw() uses one index for the colours and the mask, so a mask of another size would
            // be read out of step or past its end.
            if (mask.width != f.width || mask.height != f.height)
                fail(Subject::input, Kind::refused, path,
                     path + ": the mask of " + name + " is " + std::to_string(mask.width) + " x " +
                         std::to_string(mask.height) + ", its frame " + std::to_string(f.width) + " x " +
                         std::to_string(f.height));
            f.mask = std::move(mask.colour);
        }
        // An edge may touch the frame's: a box of width 8 at x 24 fits a frame 32 wide, since 24 +
        // 8 is not more than 32.
        if (f.x < 0 || f.y < 0 || f.x + f.width > player.width || f.y + f.height > player.height)
            fail(Subject::input, Kind::refused, path,
                 path + ": the box of " + name + ", " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                     " at " + std::to_string(f.x) + ", " + std::to_string(f.y) + ", is not within the frame's " +
                     std::to_string(player.width) + " x " + std::to_string(player.height));
        frames.push_back(std::move(f));
    }
    return frames;
}

Screen frame_strip(const std::vector<Frame>& frames)
{
    // frames must not be empty. right and bottom can start at 0, because read_frames lets through
    // no box with a negative offset.
    int left = frames.front().x, top = frames.front().y, right = 0, bottom = 0;
    for (const Frame& f : frames) {
        left = std::min(left, f.x);
        top = std::min(top, f.y);
        right = std::max(right, f.x + f.width);
        bottom = std::max(bottom, f.y + f.height);
    }
    // The cell is the union of the boxes, not the player's frame: boxes at x 2, width 5, and x 4,
    // width 6, give left 2, right 10 and a cell 8 wide.
    const int cell_w = right - left, cell_h = bottom - top;
    const size_t width = sheet_gap + frames.size() * static_cast<size_t>(cell_w + sheet_gap);
    const size_t height = static_cast<size_t>(cell_h + 2 * sheet_gap);
    // Dividing instead of multiplying keeps the test from overflowing; it comes before the pixels
    // are allocated and before the sizes are narrowed to int.
    if (width > most_strip_pixels / height)
        fail(Subject::input, Kind::too_costly, {},
             "a strip of " + std::to_string(frames.size()) + " frames of " + std::to_string(cell_w) + " x " +
                 std::to_string(cell_h) + " would be more than the " + std::to_string(most_strip_pixels) +
                 " pixels of the largest picture the preview writes");
    Screen s{static_cast<int>(width), static_cast<int>(height), std::vector<uint8_t>(width * height, 0)};
    for (size_t n = 0; n < frames.size(); ++n) {
        const Frame& f = frames[n];
        // Taking off left and top keeps the boxes in step with each other: with left 2, a box at x
        // 4 begins 2 pixels into its cell.
        draw(s, f, sheet_gap + static_cast<int>(n) * (cell_w + sheet_gap) + f.x - left, sheet_gap + f.y - top);
    }
    return s;
}

Screen played(const PlayerFacts& player, const Screen& background, const Frame& frame)
{
    // Each call starts from a fresh copy of the background, so nothing of an earlier frame is left
    // behind.
    Screen s = background;
    draw(s, frame, player.play_x + frame.x, player.play_y + frame.y);
    return s;
}

}  // namespace graflip::preview
