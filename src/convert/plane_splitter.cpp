/*
 * Deals decoded PCX bytes out to four plane files. unpack_pix opens the files and writes their
 * headers, then hands rle_read a splitter that counts its way along one plane row and moves to the
 * next file when the row is full. begin has to run after the headers and before the first byte,
 * since left margins are written ahead of their rows.
 */
#include "convert/plane_splitter.h"

#include "convert/bsave.h"
#include "convert/report.h"

namespace graflip {

namespace {
constexpr int16_t plane_row_size = 80;
constexpr std::array<const char*, 4> plane_extensions = {".SV1", ".SV2", ".SV3", ".SV4"};
}  // namespace

PlaneSplitter::PlaneSplitter(const std::array<OutFile*, 4>& planes, int16_t bytes_per_line)
    : planes_(planes), bytes_per_line_(bytes_per_line),
      margins_(row_margins(bytes_per_line, plane_row_size))
{
}

void PlaneSplitter::begin()
{
    plane_ = 0;
    row_pos_ = 0;
    planes_[0]->zeros(static_cast<size_t>(margins_.left_margin));
}

bool PlaneSplitter::put_byte(uint8_t b)
{
    // Bytes past the kept width are dropped but still counted, so the row ends in the right place.
    if (row_pos_ < margins_.kept) planes_[plane_]->put(b);
    ++row_pos_;
    if (row_pos_ == bytes_per_line_) {
        row_pos_ = 0;
        planes_[plane_]->zeros(static_cast<size_t>(margins_.right_margin));
        // The mask wraps plane 3 back to 0, which starts the next scan line.
        plane_ = static_cast<int16_t>((plane_ + 1) & 3);
        planes_[plane_]->zeros(static_cast<size_t>(margins_.left_margin));
    }
    return false;
}

void unpack_pix(const Conversion& c)
{
    const BsaveLayout layout = bsave_layout(c.header.ymin, c.header.ymax, PictureKind::colours_16);

    OutFile sv1(c.con, c.names.bsvfl + plane_extensions[0], Error::open_bsv);
    OutFile sv2(c.con, c.names.bsvfl + plane_extensions[1], Error::open_bsv);
    OutFile sv3(c.con, c.names.bsvfl + plane_extensions[2], Error::open_bsv);
    OutFile sv4(c.con, c.names.bsvfl + plane_extensions[3], Error::open_bsv);
    const std::array<OutFile*, 4> planes = {&sv1, &sv2, &sv3, &sv4};

    c.con.print("\nBuilding BSAVE files\n");
    for (OutFile* f : planes) bsave_begin(*f, layout, PictureKind::colours_16);

    c.con.print("\nReading PCX file\n");
    PlaneSplitter splitter(planes, c.header.bytes_per_line);
    splitter.begin();
    rle_read(c.pcx, splitter, c.con);

    c.pcx.close();
    for (OutFile* f : planes) f->close();
    // A read error stops rle_read just as the end of the data does, so the two are told apart
    // here, once the files are closed.
    if (c.pcx.failed()) err(c.con, Error::read_pcx);

    report_16(c.con, c.names, layout);
}

}  // namespace graflip
