// The run-length decoder: PCX picture data in, decoded bytes out, packet
// by packet (each read as format/pcx_packets.h reads it: a literal hands
// over its byte once, a run its value byte its count of times).
//
// A run can't span the end of the data, but it can span rows and planes:
// packets are not tied to rows, and the writer places what follows a row
// end at the start of the next row. Decoding ends at the end of the data
// (a run header with no value byte behind it is dropped), on a read error,
// or when the writer is full. While the writer is sure to take whatever it
// is given, packets are decoded into a stage of one PCX row and handed over
// a stage at a time (a run is a fill of the stage, a literal one byte of
// it), so that a packet costs no call; near the end of a picture that fills
// its file, and for rows narrower than a run, one packet at a time.
//
// Progress: between packets, each time more than 3072 bytes have been
// handed over since the last mark, mark() is called. A literal that makes
// the writer full ends decoding at once, without a mark.
#pragma once

#include <cstdint>
#include <functional>

#include "conversion/image_writer.h"
#include "io/byte_buffers.h"

namespace graflip {

inline constexpr uint16_t bytes_per_mark = 3072;

// Answers the number of bytes handed over to the writer.
uint64_t decode_picture(ByteSource& data, ImageWriter& writer, const std::function<void()>& mark);

}  // namespace graflip
