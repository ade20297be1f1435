// Display memory whose rows alternate between two banks (the CGA's
// screens): the image writer's rows, one after the other, put where BLOAD
// puts them.
//
//   0       BSAVE header, 7 bytes, as written to it
//   7       the even rows 0, 2, ..., 198 (80 bytes each), then zeros to 2000h
//   7+2000h the odd rows 1, 3, ..., 199, then zeros to 4000h
//
// The whole of display memory is held, 16 KB, since the rows come in order
// and land in both banks by turns; rows the writer never gives (below the
// picture) stay zero. What comes after the last row (the left margin of a
// row that never comes) is dropped. The file is written when finished.
#pragma once

#include <cstdint>
#include <vector>

#include "format/screen_mode.h"
#include "io/byte_buffers.h"
#include "io/file_set.h"

namespace graflip {

class BankedMemory final : public ByteSink {
public:
    BankedMemory(StagedFile& file, const ScreenMode& mode);

    // Writes the header and the whole of memory to the file, and finishes it.
    void finish();

private:
    void drain() override;

    StagedFile& file_;
    const ScreenMode& mode_;
    std::vector<uint8_t> memory_;  // the header's bytes first, then display memory
    size_t at_ = 0;                // bytes taken so far, header included
    uint8_t buffer_[4096];
};

}  // namespace graflip
