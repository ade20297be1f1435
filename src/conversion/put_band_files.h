// The band files of a conversion with --put (put_arrays.h), written as the
// picture is decoded.
//
// The image writer (image_writer.h) places the decoded picture as ever; it
// is given this one sink as the sink of every image file of the mode, so
// that the sink sees all their bytes in the order the writer deals them:
// each file's header and top rows in turn, then screen rows of R bytes,
// one for each plane row of each PCX scan line in order (the left margin,
// the bytes the row keeps, the right margin), and at most a margin more
// past the last. Of each screen row the sink keeps the picture's columns,
// a plane's row of the band's GET row (format/get_array.h), its last
// byte's padding bits cleared as GET leaves them, and appends it to the
// file of the band the row falls in; what lies outside the picture is
// dropped. Rows come in order, and a scan line's plane rows too, so each
// band file is written front to back, through its buffer; the sink holds
// no row, only its own buffer of bytes on their way.
//
// Each file's head (its BSAVE header and the array's two words) is written
// when it is created: its size is known from the picture's header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "conversion/put_arrays.h"
#include "format/bsave.h"
#include "io/byte_buffers.h"
#include "io/file_set.h"

namespace graflip {

class PutBandFiles {
public:
    // Creates the files in the set, in order, with their heads; the first
    // that cannot be created ends the run. The picture has a row at least.
    PutBandFiles(FileSet& set, const PutArrays& arrays, const BsaveLayout& layout);
    PutBandFiles(const PutBandFiles&) = delete;
    PutBandFiles& operator=(const PutBandFiles&) = delete;

    // The one sink, once for each image file of the mode.
    std::span<ByteSink* const> sinks() const { return sinks_; }
    // Pads each array to its even size and finishes the files in order;
    // write_failed at the first that fails.
    void finish();

private:
    class Rows final : public ByteSink {
    public:
        explicit Rows(PutBandFiles& files) : files_(files)
        {
            buf_ = buffer_;
            size_ = sizeof buffer_;
        }
        void drain() override;

    private:
        PutBandFiles& files_;
        size_t at_ = 0;  // bytes taken before the buffer's first
        uint8_t buffer_[4096];
    };

    // Of the n bytes of a screen row from `column` on, in a plane row of
    // the picture's row `row`, appends the picture's to its band's file.
    void keep(const uint8_t* bytes, size_t column, size_t n, size_t row);

    size_t row_bytes_;       // R: a screen row of one plane
    size_t planes_;          // screen rows for each picture row
    size_t rows_;            // the picture's
    size_t lead_;            // every file's header and top rows
    size_t first_column_;    // the picture's first byte in a screen row
    size_t columns_;         // its bytes in a plane's row
    uint8_t end_bits_;       // the pixels' bits in the last of them
    size_t band_rows_;       // of every band but the last
    std::vector<StagedFile*> files_;
    std::vector<bool> padded_;  // each array's size made even by a zero byte
    Rows rows_sink_{*this};
    std::vector<ByteSink*> sinks_;
};

}  // namespace graflip
