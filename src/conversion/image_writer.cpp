#include "conversion/image_writer.h"

namespace graflip {

ImageWriter::ImageWriter(std::span<ByteSink* const> files, const ScreenMode& mode, int16_t bytes_per_line,
                         const BsaveLayout& layout)
    : files_(files), bytes_per_line_(static_cast<size_t>(bytes_per_line)),
      margins_(row_margins(bytes_per_line, mode.row_bytes)), ends_when_full_(mode.ends_when_full),
      length_(layout.length),
      bytes_held_(static_cast<size_t>(layout.top_rows) * static_cast<size_t>(mode.row_bytes)),
      rows_needed_((layout.length / static_cast<size_t>(mode.row_bytes) - static_cast<size_t>(layout.top_rows)) *
                   files.size())
{
    for (ByteSink* file : files_) {
        file->copy(bsave_header_bytes(layout.length));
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
