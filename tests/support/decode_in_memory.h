// The conversion layer on its own: picture data decoded by decode_picture()
// into an ImageWriter whose image files are memory sinks. No file, no
// console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/bsave.h"
#include "format/screen_mode.h"

namespace graflip::test {

struct Decoded {
    std::vector<std::string> files;  // each image file's bytes, in the mode's order
    // At each progress mark: how many bytes the files held together.
    std::vector<size_t> marks;
    uint64_t handed_over = 0;  // what decode_picture() answered
};

// The data come in one buffer, or, with `buffer_bytes`, in buffers of that
// many bytes, as a file's buffers end where they may.
Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line,
                         const BsaveLayout& layout, size_t buffer_bytes = 0);
// With the layout of a picture of `rows` rows.
Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line, int16_t rows,
                         size_t buffer_bytes = 0);

}  // namespace graflip::test
