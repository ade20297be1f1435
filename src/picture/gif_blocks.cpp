/*
 * Walks a GIF from its signature to its trailer with a single forward cursor, noting offsets into
 * the caller's bytes instead of copying tables or pixel data. A graphic control is held until the
 * next frame descriptor takes it, so the order of blocks matters. Each length is checked against
 * the bytes left before it is skipped, and a failed check returns the reason at once.
 */
#include "picture/gif_blocks.h"

#include <cstring>

#include "picture/stb_bytes.h"

namespace graflip::picture {

namespace {

constexpr int extension = 0x21, image = 0x2C, trailer = 0x3B;
constexpr int graphic_control = 0xF9;

// Past the sub-blocks that start here; false when the file ends inside them.
bool skip_sub_blocks(StbBytes& in)
{
    for (;;) {
        if (in.at_end()) return false;
        const int length = in.get8();
        if (length == 0) return true;
        if (in.left() < static_cast<size_t>(length)) return false;
        in.skip(static_cast<size_t>(length));
    }
}

}  // namespace

bool is_gif(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

std::string walk_gif(std::span<const uint8_t> bytes, GifBlocks& blocks, size_t most_frames)
{
    blocks = {};
    if (!is_gif(bytes)) return "not a GIF file";
    StbBytes in(bytes);
    in.skip(6);
    if (in.left() < 7) return "the file ends inside its screen descriptor";
    blocks.width = in.get16le();
    blocks.height = in.get16le();
    const int flags = in.get8();
    in.skip(2);  // background colour and aspect, which viewers pass over
    size_t global_at = 0;
    int global_colours = 0;
    if (flags & 0x80) {
        // The low three bits give the size: 0 means 2 entries, 7 means 256, at three bytes an
        // entry (768 bytes).
        global_colours = 2 << (flags & 7);
        global_at = in.at();
        if (in.left() < static_cast<size_t>(3 * global_colours)) return "the file ends inside its colour table";
        in.skip(static_cast<size_t>(3 * global_colours));
    }
    if (blocks.width == 0 || blocks.height == 0) return "a canvas of 0 pixels";

    GifFrame next;  // the graphic control read for the next frame
    while (!in.at_end()) {
        const int block = in.get8();
        if (block == trailer) break;
        if (block == extension) {
            const size_t at = in.at();
            const int label = in.get8();
            // The six bytes are the length 4, the four read below and the closing zero length. The
            // cursor stops on that zero, which skip_sub_blocks then takes; a control of another
            // shape is skipped from its length byte.
            if (label == graphic_control && in.peek(at + 1) == 4 && in.left() >= 6) {
                in.skip(1);
                const int control = in.get8();
                // A control byte of 0x09 gives disposal 2 and, its lowest bit being set, a
                // transparent entry.
                next.disposal = (control >> 2) & 7;
                next.delay = in.get16le();
                const int transparent = in.get8();
                next.transparent = (control & 1) ? transparent : -1;
            }
            if (!skip_sub_blocks(in)) return "the file ends inside an extension";
            continue;
        }
        if (block != image) continue;  // a stray byte
        if (in.left() < 9) return "the file ends inside a frame's descriptor";
        GifFrame frame = next;
        // A control serves one frame; without this reset a later frame with none would inherit its
        // delay, disposal and transparent entry.
        next = {};
        frame.left = in.get16le();
        frame.top = in.get16le();
        frame.width = in.get16le();
        frame.height = in.get16le();
        const int frame_flags = in.get8();
        frame.interlaced = (frame_flags & 0x40) != 0;
        frame.colours_at = global_at;
        frame.colours = global_colours;
        if (frame_flags & 0x80) {
            frame.colours = 2 << (frame_flags & 7);
            frame.colours_at = in.at();
            if (in.left() < static_cast<size_t>(3 * frame.colours)) return "the file ends inside a frame's colour table";
            in.skip(static_cast<size_t>(3 * frame.colours));
        }
        if (in.at_end()) return "the file ends before a frame's data";
        frame.code_size = in.get8();
        frame.data_at = in.at();
        if (!skip_sub_blocks(in)) return "the file ends inside a frame's data";
        // Counted only once its data have been walked to their end, so after a refusal the blocks
        // hold just the frames before the broken one.
        ++blocks.frame_count;
        if (blocks.frames.size() < most_frames) blocks.frames.push_back(frame);
    }
    return {};
}

}  // namespace graflip::picture
