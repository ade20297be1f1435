#include "conversion/image_writer.h"

#include <algorithm>

namespace graflip {

namespace {

// The colours of the first `pixels` pixels of a byte of `bits`-bit pixels,
// bit v for colour v.
uint32_t pixel_colours(uint8_t byte, unsigned bits, unsigned pixels)
{
    const unsigned mask = (1u << bits) - 1;
    uint32_t colours = 0;
    for (unsigned slot = 0; slot < pixels; ++slot) colours |= 1u << (byte >> (8 - bits * (slot + 1)) & mask);
    return colours;
}

}  // namespace

ImageWriter::ImageWriter(std::span<ByteSink* const> files, const ScreenMode& mode, int16_t bytes_per_line,
                         const BsaveLayout& layout, int picture_width)
    : files_(files), bytes_per_line_(static_cast<size_t>(bytes_per_line)),
      margins_(row_margins(bytes_per_line, mode.row_bytes)), ends_when_full_(mode.ends_when_full),
      length_(layout.length),
      bytes_held_(static_cast<size_t>(layout.top_rows) * static_cast<size_t>(mode.row_bytes)),
      rows_needed_(static_cast<size_t>(layout.picture_rows) * files.size()),
      seeing_(mode.header_colours_checked), bits_(mode.bits_per_pixel),
      width_pixels_(static_cast<size_t>(std::max(picture_width, 0))),
      whole_bytes_(width_pixels_ * mode.bits_per_pixel / 8)
{
    if (seeing_) {
        // Round a picture smaller than the screen, the screen shows colour 0.
        if (width_pixels_ < static_cast<size_t>(mode.width) || layout.picture_rows < mode.rows) seen_ = 1;
        for (unsigned b = 0; b < 256; ++b)
            colours_of_byte_[b] = static_cast<uint8_t>(pixel_colours(static_cast<uint8_t>(b), bits_, 8 / bits_));
    }
    for (ByteSink* file : files_) {
        file->copy(bsave_header_bytes(mode.segment, layout.length));
        file->fill(0, bytes_held_);
    }
    files_[0]->fill(0, static_cast<size_t>(margins_.left_margin));
    bytes_held_ += static_cast<size_t>(margins_.left_margin);
}

size_t ImageWriter::bytes_before_full() const
{
    if (!ends_when_full_) return SIZE_MAX;
    // The rest of this row, with its row end, then whole rows, as long as
    // each leaves the file short of its length.
    const auto kept = static_cast<size_t>(margins_.kept);
    const auto row_end = static_cast<size_t>(margins_.right_margin + margins_.left_margin);
    const size_t rest_of_row = (row_pos_ < kept ? kept - row_pos_ : 0) + row_end;
    if (bytes_held_ + rest_of_row >= length_) return 0;
    const size_t whole_rows = (length_ - 1 - (bytes_held_ + rest_of_row)) / (kept + row_end);
    return bytes_per_line_ - row_pos_ + whole_rows * bytes_per_line_;
}

uint32_t ImageWriter::colours_in(uint8_t byte, size_t row_at) const
{
    if (row_at < whole_bytes_) return colours_of_byte_[byte];
    if (row_at > whole_bytes_) return 0;  // padding
    // The byte the width ends in: its pixels up to the width.
    const unsigned per_byte = 8 / bits_;
    const auto pixels = static_cast<unsigned>(width_pixels_ - whole_bytes_ * per_byte);
    return pixel_colours(byte, bits_, std::min(pixels, per_byte));
}

void ImageWriter::see_run(uint8_t value, size_t row_at, size_t k)
{
    if (row_at < whole_bytes_) seen_ |= colours_of_byte_[value];
    if (row_at <= whole_bytes_ && row_at + k > whole_bytes_) seen_ |= colours_in(value, whole_bytes_);
}

void ImageWriter::see_bytes(const uint8_t* bytes, size_t row_at, size_t k)
{
    for (size_t i = 0; i < k; ++i) seen_ |= colours_in(bytes[i], row_at + i);
}

void ImageWriter::end_row()
{
    row_pos_ = 0;
    ++rows_ended_;
    files_[file_]->fill(0, static_cast<size_t>(margins_.right_margin));
    file_ = (file_ + 1) % files_.size();
    files_[file_]->fill(0, static_cast<size_t>(margins_.left_margin));
    if (ends_when_full_) bytes_held_ += static_cast<size_t>(margins_.right_margin + margins_.left_margin);
}

}  // namespace graflip
