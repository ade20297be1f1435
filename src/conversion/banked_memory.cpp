/*
 * Gathers bytes in a small buffer and scatters them row by row into an image of memory, which
 * reaches the file only in finish().
 */
#include "conversion/banked_memory.h"

#include <algorithm>
#include <cstring>

#include "format/bsave.h"

namespace graflip {

BankedMemory::BankedMemory(StagedFile& file, const ScreenMode& mode)
    : file_(file), mode_(mode), memory_(bsave_header_size + mode.memory_bytes(), 0)
{
    buf_ = buffer_;
    size_ = sizeof buffer_;
}

void BankedMemory::drain()
{
    const auto row = static_cast<size_t>(mode_.row_bytes);
    const size_t rows_end = bsave_header_size + row * static_cast<size_t>(mode_.rows);
    for (size_t i = 0; i < used_;) {
        const size_t k = at_ + i;
        // at_ still grows by all of used_, so later drains stop here too.
        if (k >= rows_end) break;  // past the last row: dropped
        if (k < bsave_header_size) {
            memory_[k] = buf_[i++];
            continue;
        }
        // A piece of one row, to its end or the buffer's.
        const size_t y = (k - bsave_header_size) / row, x = (k - bsave_header_size) % row;
        // With 80-byte rows, k = 97 gives y = 1 and x = 10, so at most 70 bytes are copied.
        const size_t n = std::min(used_ - i, row - x);
        std::memcpy(memory_.data() + bsave_header_size + mode_.row_offset(static_cast<int>(y)) + x, buf_ + i, n);
        i += n;
    }
    at_ += used_;
    used_ = 0;
}

void BankedMemory::finish()
{
    // Bytes still in the buffer must land in memory_ before it is copied out.
    drain();
    file_.copy(memory_);
    file_.finish();
}

}  // namespace graflip
