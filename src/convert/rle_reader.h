// The run-length reader: PCX picture data in, decoded bytes out.
//
//   first byte    packet   bytes read  bytes handed over
//   0x00..0xBF    literal  1           the byte, once
//   0xC0..0xFF    run      2           the next byte, (first & 0x3F) times
//
// Packets are not tied to rows: a run may carry on past a row or plane end.
// Decoding ends at the end of the data, on a read error, or when the writer
// says it is full. A run header with no value byte behind it is dropped.
// The progress mark is printed between packets, each time more than 3072
// bytes have been handed over since the last one.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/text.h"
#include "run/in_file.h"

namespace graflip {

inline constexpr std::string_view progress_mark = light_shade;
inline constexpr uint16_t bytes_per_mark = 3072;

// Where the decoded bytes go: the plane splitter or the 256-colour writer.
class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Takes one decoded byte; answers true when it wants no more.
    virtual bool put_byte(uint8_t b) = 0;
    // Asked before each packet: true when the writer wants no more.
    virtual bool image_full() const = 0;
};

void rle_read(InFile& in, ImageWriter& writer, Console& con);

}  // namespace graflip
