/*
 * Encodes a run of screens as an animated PNG in memory. Frames are asked for one at a time and in
 * order, and only the current and previous ones are held. The first is stored whole; each later
 * one only as the box that changed, which relies on the frame before still being on the canvas.
 */
#include "preview/apng_writer.h"

#include <algorithm>

#include "format/png_chunk.h"
#include "preview/png_writer.h"

namespace graflip::preview {

namespace {

// The default is one pixel, not none, because an APNG frame may not have a side of 0.
struct Box {
    int x = 0, y = 0, width = 1, height = 1;
};

// The box round the pixels in which `now` differs from `before`; a pixel
// at 0, 0 where none does.
Box changed(const Screen& before, const Screen& now)
{
    // Starting inside out lets the first differing pixel set all four edges, and `right` still at
    // -1 means that none differed. Both screens must be of the same size, as one index serves
    // both.
    int left = now.width, top = now.height, right = -1, bottom = -1;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(now.width) + static_cast<size_t>(x);
            if (before.colour[i] == now.colour[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return {};
    // The edges are inclusive, hence the 1: left 3 and right 7 make a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

Screen cut(const Screen& s, const Box& box)
{
    Screen c{box.width, box.height, {}};
    for (int y = box.y; y < box.y + box.height; ++y) {
        const auto row = s.colour.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(s.width) +
                                                                          static_cast<size_t>(box.x));
        c.colour.insert(c.colour.end(), row, row + box.width);
    }
    return c;
}

// High byte first, as PNG stores its numbers: 300 is written as 1, 44.
void put_word(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

// `delays` needs an entry for each frame, and all frames must share the first one's size, which
// the head of the file gives.
std::vector<uint8_t> encode_apng(size_t count, const std::function<Screen(size_t)>& frame,
                                 const std::vector<uint16_t>& delays, const std::vector<Rgb>& colours)
{
    Screen before = frame(0);
    std::vector<uint8_t> png = png_head(before.width, before.height, colours);
    std::vector<uint8_t> actl;
    put_png_number(actl, static_cast<uint32_t>(count));
    put_png_number(actl, 0);  // for ever
    put_png_chunk(png, "acTL", actl);

    // One numbering runs through fcTL and fdAT together, without gaps: frame 0 takes 0, frame 1
    // takes 1 and 2, frame 2 takes 3 and 4.
    uint32_t sequence = 0;
    for (size_t k = 0; k < count; ++k) {
        Screen now = k == 0 ? before : frame(k);
        const Box box = k == 0 ? Box{0, 0, now.width, now.height} : changed(before, now);
        std::vector<uint8_t> fctl;
        put_png_number(fctl, sequence++);
        put_png_number(fctl, static_cast<uint32_t>(box.width));
        put_png_number(fctl, static_cast<uint32_t>(box.height));
        put_png_number(fctl, static_cast<uint32_t>(box.x));
        put_png_number(fctl, static_cast<uint32_t>(box.y));
        put_word(fctl, delays[k]);
        // The delay is a fraction of a second over 100, so 25 means a quarter of a second.
        put_word(fctl, 100);
        fctl.insert(fctl.end(), {0, 0});  // dispose: none; blend: source
        put_png_chunk(png, "fcTL", fctl);
        // The first frame's rows go in a plain IDAT, which has no sequence number and which
        // viewers without animation show.
        if (k == 0) {
            put_png_chunk(png, "IDAT", deflated_rows(now));
        } else {
            std::vector<uint8_t> fdat;
            put_png_number(fdat, sequence++);
            const std::vector<uint8_t> rows = deflated_rows(cut(now, box));
            fdat.insert(fdat.end(), rows.begin(), rows.end());
            put_png_chunk(png, "fdAT", fdat);
        }
        // Moved only after the frame is written, as the next box is measured against it.
        before = std::move(now);
    }
    put_png_chunk(png, "IEND", {});
    return png;
}

}  // namespace graflip::preview
