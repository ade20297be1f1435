// Places the decoded picture in its image files, centred on the screen.
//
// A PCX scan line is one row of bytes_per_line bytes for each plane, so
// the decoded bytes are rows of bytes_per_line, dealt out in turn to the
// image files: to the four plane files .SV1 to .SV4 (planes 0 to 3) of
// SCREEN 7, 8, 9 and 12, all to the one .BSV of the other screens. Each
// file is
//
//   0                            7 bytes   BSAVE header
//   7                            top_rows screen rows of zeros
//   7 + (top_rows + r) x R                 picture row r: left_margin zeros,
//                                          the row's bytes (the first R of
//                                          them), right_margin zeros
//   then the left margin of the next row, which never comes
//
// with R the screen row's bytes (format/screen_mode.h: 40 or 80 a plane,
// 80 for one bit or two a pixel, 320 for a byte). The writer holds no
// row: runs go to the files as fills, literals as copies, a row piece at a
// time, through each file's buffer. (The CGA's files take these rows in
// order too, and put them in their banks: banked_memory.h.)
//
// SCREEN 13, whose colours follow the picture data, keeps that table out
// of the picture:
// bytes_held counts the bytes the .BSV holds behind its header, and once a
// picture byte brings it to the header's length the writer is full. When
// the last row ends short of the length, its right and left margins take it
// there; the writer is then full too, but the byte after a row end is still
// written before it says so, as every earlier conversion wrote it.
//
// Every other screen is never full: its data are decoded to their end, so
// that the progress marks are as they always were, but once the picture's
// last row has ended (and with it the left margin of a row that never
// comes, in the first file) whatever follows is taken and dropped. Each
// file ends at the picture, as SCREEN 13's .BSV ends at its length: a short
// file of tiny rows and a long tail cannot make files of megabytes that no
// BLOAD reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "conversion/row_margins.h"
#include "format/bsave.h"
#include "format/screen_mode.h"
#include "io/byte_buffers.h"

namespace graflip {

class ImageWriter {
public:
    // Writes each file's header and top rows, and the first row's left
    // margin. files holds one sink per image file of the mode, in order;
    // picture_width is the picture's in pixels (a row's last byte may hold
    // padding beyond it).
    ImageWriter(std::span<ByteSink* const> files, const ScreenMode& mode, int16_t bytes_per_line,
                const BsaveLayout& layout, int picture_width);

    // Each takes the bytes in order and answers how many it took: all of
    // them, or fewer once it is full. fill() is one run, whose copies are
    // handed over one by one while the writer takes them; copy() is a
    // stretch of literals, each a packet of its own, so none is taken once
    // the writer is full.
    size_t fill(uint8_t value, size_t n)
    {
        return place(
            n, false, [value](ByteSink& f, size_t k, size_t) { f.fill(value, k); },
            [this, value](size_t row_at, size_t k, size_t) { see_run(value, row_at, k); });
    }
    size_t copy(std::span<const uint8_t> bytes)
    {
        const uint8_t* p = bytes.data();
        return place(
            bytes.size(), true, [p](ByteSink& f, size_t k, size_t at) { f.copy(p + at, k); },
            [this, p](size_t row_at, size_t k, size_t at) { see_bytes(p + at, row_at, k); });
    }

    // The colour numbers the screen shows, bit v for colour v: those of
    // the picture's pixels, and colour 0 round a picture smaller than the
    // screen. Kept for the screens whose header colours stand only where
    // those in use stay apart (ScreenMode::header_colours_checked, those
    // of 2 and 4 colours: format/pcx_colours.h); 0 for the others.
    uint32_t colours_seen() const { return seen_; }

    // True when the writer wants no more bytes.
    bool full() const { return ends_when_full_ && bytes_held_ >= length_; }
    // How many bytes it will surely take, row ends and all, before it can
    // become full: none of them makes it full.
    size_t bytes_before_full() const;
    // The bytes of one PCX row (of one plane).
    size_t row_bytes() const { return bytes_per_line_; }
    // True when it was made full by a picture byte, not by a row's margins.
    bool filled_by_picture_byte() const { return filled_by_picture_byte_; }

    // True once the picture is whole: every plane row of every scan line
    // placed, or, where decoding ends when full, the file full.
    bool complete() const { return ends_when_full_ ? full() : rows_ended_ >= rows_needed_; }
    // The picture's rows the writer has had whole, and their number.
    size_t rows_placed() const { return rows_ended_ / files_.size(); }
    size_t rows() const { return rows_needed_ / files_.size(); }

private:
    template <class Write, class See>
    size_t place(size_t n, bool separate_packets, Write write, See see);
    void end_row();
    // The colours of k bytes of the row from row_at: a run of one value,
    // or bytes as they are.
    void see_run(uint8_t value, size_t row_at, size_t k);
    void see_bytes(const uint8_t* bytes, size_t row_at, size_t k);
    // The colours of the byte at row_at, of which only the pixels within
    // the picture's width count.
    uint32_t colours_in(uint8_t byte, size_t row_at) const;

    std::span<ByteSink* const> files_;
    size_t bytes_per_line_;
    RowMargins margins_;
    bool ends_when_full_;
    uint16_t length_;
    size_t file_ = 0;      // the file that takes the next row piece
    size_t row_pos_ = 0;   // bytes of the current row taken so far
    size_t bytes_held_;    // behind the header (the mode that ends when full has one file)
    size_t rows_needed_;   // rows of the picture in all its files (a plane row each in four)
    size_t rows_ended_ = 0;
    bool filled_by_picture_byte_ = false;
    // Which colours the pixels have, where the mode keeps count.
    bool seeing_;
    unsigned bits_;             // a pixel's
    size_t width_pixels_;       // the picture's
    size_t whole_bytes_;        // of a row, before the one the width ends in
    std::array<uint8_t, 256> colours_of_byte_{};
    uint32_t seen_ = 0;
};

template <class Write, class See>
size_t ImageWriter::place(size_t n, bool separate_packets, Write write, See see)
{
    size_t taken = 0;
    while (taken < n) {
        if (separate_packets && full()) break;
        // Past the picture's last row nothing more reaches a file.
        if (!ends_when_full_ && rows_ended_ >= rows_needed_) return n;
        const size_t piece = std::min(n - taken, bytes_per_line_ - row_pos_);
        const auto kept = static_cast<size_t>(margins_.kept);
        if (row_pos_ < kept) {
            size_t k = std::min(piece, kept - row_pos_);
            if (ends_when_full_) {
                // A picture byte is written, then the length looked at.
                const size_t room = bytes_held_ < length_ ? length_ - bytes_held_ : 0;
                k = std::min(k, std::max<size_t>(room, 1));
                write(*files_[file_], k, taken);
                if (seeing_) see(row_pos_, k, taken);
                bytes_held_ += k;
                if (bytes_held_ >= length_) {
                    filled_by_picture_byte_ = true;
                    return taken + k;
                }
            } else {
                write(*files_[file_], k, taken);
                if (seeing_) see(row_pos_, k, taken);
            }
        }
        row_pos_ += piece;
        taken += piece;
        if (row_pos_ == bytes_per_line_) end_row();
    }
    return taken;
}

}  // namespace graflip
