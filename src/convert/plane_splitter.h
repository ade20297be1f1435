// The 16-colour plane splitter.
//
// A 16-colour PCX stores each scan line as four plane rows of
// bytes_per_line bytes, planes 0 to 3, one bit a pixel. The splitter deals
// the decoded plane rows out in turn to four BSAVE files NAME.SV1 to
// NAME.SV4 (plane 0 to 3), each row centred in an 80-byte screen row:
//
//   0                      7 bytes   BSAVE header, the same in all four
//   7                      top_rows x 80 zeros
//   7 + (top_rows + r) x 80          row r: left_margin zeros, the row's
//                                    bytes (at most 80), right_margin zeros
//   after the last row, in .SV1 only: left_margin zeros
//
// It never counts rows: decoding runs to the end of the data, and rows
// beyond the picture height are written like the others.
#pragma once

#include <array>
#include <cstdint>

#include "convert/conversion.h"
#include "convert/margins.h"
#include "convert/rle_reader.h"
#include "run/out_file.h"

namespace graflip {

class PlaneSplitter final : public ImageWriter {
public:
    PlaneSplitter(const std::array<OutFile*, 4>& planes, int16_t bytes_per_line);

    // Writes the left margin of the first row; called once before decoding.
    void begin();
    bool put_byte(uint8_t b) override;
    bool image_full() const override { return false; }

private:
    std::array<OutFile*, 4> planes_;
    int16_t bytes_per_line_;
    RowMargins margins_;
    int16_t plane_ = 0;
    int16_t row_pos_ = 0;
};

// Converts a 16-colour picture, reports and asks about the example program.
void unpack_pix(const Conversion& c);

}  // namespace graflip
