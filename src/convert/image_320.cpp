/*
 * Writes decoded bytes as centred 320-byte screen rows of a BSAVE file, and runs the 256-colour
 * conversion from layout to report. The header and top rows go out first, then begin() puts the
 * first left margin, and only then does rle_read() get the writer.
 */
#include "convert/image_320.h"

#include "convert/bsave.h"
#include "convert/report.h"

namespace graflip {

namespace {
constexpr int16_t screen_row_size = 320;
}  // namespace

// The count starts at the size of the top rows, which length_ includes and bsave_begin() writes.
Image320::Image320(OutFile& file, int16_t bytes_per_line, int16_t top_rows, uint16_t length)
    : file_(file), bytes_per_line_(bytes_per_line),
      margins_(row_margins(bytes_per_line, screen_row_size)), length_(length),
      bytes_held_(static_cast<uint16_t>(top_rows * screen_row_size))
{
}

void Image320::zeros(int16_t n)
{
    file_.zeros(static_cast<size_t>(n));
    bytes_held_ = static_cast<uint16_t>(bytes_held_ + n);
}

void Image320::begin()
{
    row_pos_ = 0;
    zeros(margins_.left_margin);
}

bool Image320::put_byte(uint8_t b)
{
    if (row_pos_ < margins_.kept) {
        file_.put(b);
        ++bytes_held_;
        // Leaving here skips the margins, so nothing follows a picture byte that reaches the
        // length.
        if (bytes_held_ >= length_) return true;
    }
    // Dropped bytes advance the position too: a 400-byte row keeps 320 and still ends after 400.
    ++row_pos_;
    if (row_pos_ == bytes_per_line_) {
        row_pos_ = 0;
        zeros(margins_.right_margin);
        zeros(margins_.left_margin);
    }
    return false;
}

void unpack_320(const Conversion& c)
{
    const BsaveLayout layout = bsave_layout(c.header.ymin, c.header.ymax, PictureKind::colours_256);

    OutFile bsv(c.con, c.names.bsvfl + ".BSV", Error::open_bsv);
    c.con.print("\nBuilding BSAVE file\n");
    bsave_begin(bsv, layout, PictureKind::colours_256);

    c.con.print("\nReading PCX file\n");
    Image320 writer(bsv, c.header.bytes_per_line, layout.top_rows, layout.length);
    writer.begin();
    rle_read(c.pcx, writer, c.con);

    c.pcx.close();
    bsv.close();
    if (c.pcx.failed()) err(c.con, Error::read_pcx);

    report_256(c.con, c.names, layout);
}

}  // namespace graflip
