/*
 * Cuts the picture's columns out of the stream of screen rows and appends them to the band files.
 * drain() works out from a running byte count which row and column each buffered byte belongs to,
 * and keep() clips the piece and picks its band. finish() must come after the last byte, as it
 * drains what is still buffered.
 */
#include "conversion/put_band_files.h"

#include <algorithm>

#include "format/get_array.h"
#include "format/put_bands.h"

namespace graflip {

// The plan needs at least one file, since the first gives the column, width and band height used
// for all. lead_ is computed from row_bytes_ and planes_, so those must stay declared before it.
PutBandFiles::PutBandFiles(FileSet& set, const PutArrays& arrays, const BsaveLayout& layout)
    : row_bytes_(static_cast<size_t>(arrays.mode->row_bytes)), planes_(arrays.mode->image_files()),
      rows_(static_cast<size_t>(layout.picture_rows)),
      lead_(planes_ * (bsave_header_size + static_cast<size_t>(layout.top_rows) * row_bytes_)),
      first_column_(static_cast<size_t>(arrays.files.front().x) * arrays.mode->bits_per_pixel / 8),
      columns_(get_plane_row_bytes(*arrays.mode, arrays.files.front().width)),
      end_bits_(get_row_end_bits(*arrays.mode, arrays.files.front().width)),
      band_rows_(static_cast<size_t>(arrays.files.front().height))
{
    const ScreenMode& mode = *arrays.mode;
    for (const PutArrayFile& a : arrays.files) {
        StagedFile& file = set.create(a.file, FileRole::image);
        file.copy(put_band_head(mode, a.width, a.height, a.offset));
        files_.push_back(&file);
        padded_.push_back(a.bytes != array_header_bytes + get_row_bytes(mode, a.width) * static_cast<size_t>(a.height));
    }
    sinks_.assign(planes_, &rows_sink_);
}

void PutBandFiles::keep(const uint8_t* bytes, size_t column, size_t n, size_t row)
{
    const size_t from = std::max(column, first_column_);
    const size_t to = std::min(column + n, first_column_ + columns_);
    if (from >= to) return;
    // Bands above the last have equal heights, so division finds the band: at 100 rows each, row
    // 250 goes to files_[2].
    StagedFile& band = *files_[row / band_rows_];
    const bool row_ends = to == first_column_ + columns_;
    // A row's last byte is held back here so that its padding bits can be masked below.
    band.copy(bytes + (from - column), to - from - (row_ends ? 1 : 0));
    if (row_ends) band.put(static_cast<uint8_t>(bytes[to - 1 - column] & end_bits_));
}

void PutBandFiles::Rows::drain()
{
    PutBandFiles& f = files_;
    const size_t screen_rows = f.rows_ * f.planes_;
    for (size_t i = 0; i < used_;) {
        const size_t k = at_ + i;
        if (k < f.lead_) {
            i += std::min(used_ - i, f.lead_ - k);
            continue;
        }
        const size_t screen_row = (k - f.lead_) / f.row_bytes_;
        if (screen_row >= screen_rows) break;  // past the picture's last row: dropped
        const size_t column = (k - f.lead_) % f.row_bytes_;
        // A piece ends with the screen row or the buffer, so a row split between two drains
        // arrives in two calls.
        const size_t n = std::min(used_ - i, f.row_bytes_ - column);
        f.keep(buf_ + i, column, n, screen_row / f.planes_);
        i += n;
    }
    // Dropped bytes count too, which keeps later positions right.
    at_ += used_;
    used_ = 0;
}

void PutBandFiles::finish()
{
    rows_sink_.drain();
    for (size_t k = 0; k < files_.size(); ++k) {
        if (padded_[k]) files_[k]->put(0);
        files_[k]->finish();
    }
}

}  // namespace graflip
