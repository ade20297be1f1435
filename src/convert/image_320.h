// The 256-colour image writer.
//
// One byte is one pixel, and a PCX scan line becomes one 320-byte screen
// row of NAME.BSV:
//
//   0                       7 bytes   BSAVE header
//   7                       top_rows x 320 zeros
//   7 + (top_rows + r) x 320          row r: left_margin zeros, the scan
//                                     line's bytes (at most 320),
//                                     right_margin zeros
//   7 + length              left_margin zeros (none when the last row
//                           filled the budget itself)
//
// bytes_held counts the bytes the file holds behind its header; once it
// reaches the header's length the writer is full and decoding stops, so the
// colour table at the end of the PCX file is never read as picture data.
#pragma once

#include <cstdint>

#include "convert/conversion.h"
#include "convert/margins.h"
#include "convert/rle_reader.h"
#include "run/out_file.h"

namespace graflip {

class Image320 final : public ImageWriter {
public:
    Image320(OutFile& file, int16_t bytes_per_line, int16_t top_rows, uint16_t length);

    // Writes the left margin of the first row; called once before decoding.
    void begin();
    bool put_byte(uint8_t b) override;
    bool image_full() const override { return bytes_held_ >= length_; }

    uint16_t bytes_held() const { return bytes_held_; }

private:
    void zeros(int16_t n);

    OutFile& file_;
    int16_t bytes_per_line_;
    RowMargins margins_;
    uint16_t length_;
    int16_t row_pos_ = 0;
    uint16_t bytes_held_;
};

// Converts a 256-colour picture, reports and asks about the example program.
void unpack_320(const Conversion& c);

}  // namespace graflip
