// A GIF frame's LZW data (in sub-blocks) decoded into colour entries, one
// a pixel, in the order the frame stores them.
//
// Codes are read least significant bit first, from code_size + 1 bits up
// to 12 as the table grows; a clear code starts the table again, the end
// code ends the data. Data that end without the end code end the pixels
// there, as viewers take them; a code past the table's next entry, which
// no encoder writes, ends them too. Every string is at most 4096 entries
// long, held on a stack of that size, so no code makes the decoder write
// past its tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace graflip::picture {

inline constexpr int gif_most_code_size = 11;

// Hands each pixel's entry to `pixel`, at most `most` of them; answers how
// many it handed over. The data start with the sub-block at `data_at`.
// A code size outside 1 to gif_most_code_size hands over none.
size_t decode_gif_lzw(std::span<const uint8_t> bytes, size_t data_at, int code_size, size_t most,
                      const std::function<void(uint8_t)>& pixel);

}  // namespace graflip::picture
