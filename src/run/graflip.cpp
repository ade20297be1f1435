/*
 * Drives one conversion from the two arguments to an exit status. Names are formed and checked
 * before a file is touched, then the header is read and judged, pack_pal() runs, and the unpacker
 * for the picture's kind gets everything in one Conversion. A step that fails throws through
 * err(), so convert() has no results to pass back and run() alone turns failures into statuses.
 */
#include "run/graflip.h"

#include <array>
#include <new>

#include "convert/conversion.h"
#include "convert/image_320.h"
#include "convert/plane_splitter.h"
#include "help/help.h"
#include "palette/palette.h"
#include "run/err.h"
#include "run/in_file.h"
#include "run/names.h"
#include "run/pcx_header.h"

namespace graflip {

namespace {

// A 256-colour picture carries its colour table in its last 768 bytes.
constexpr uint64_t shortest_256_colour_file = PcxHeader::size + colour_table_size;

void open_input(Console& con, InFile& pcx, const std::string& pcxfl)
{
    if (pcx.open(find_input(pcxfl)) != InFile::Opened::ok) err(con, Error::open_pcx);
}

PcxHeader read_header(Console& con, InFile& pcx)
{
    std::array<uint8_t, PcxHeader::size> bytes{};
    if (pcx.read(bytes.data(), bytes.size()) != bytes.size()) err(con, Error::read_pcx);
    return parse_header(bytes);
}

void convert(std::string_view input_arg, std::string_view output_arg, Console& con)
{
    const Names names = form_names(input_arg, output_arg);
    if (!input_name_allowed(names.pcxfl) || !output_name_allowed(names.bsvfl))
        err(con, Error::bad_name);

    InFile pcx;
    open_input(con, pcx, names.pcxfl);
    // This leaves the forward position of pcx at byte 128, just past the header.
    const PcxHeader header = read_header(con, pcx);
    const HeaderVerdict verdict = test_header(header);
    if (verdict.error) err(con, *verdict.error);
    // Below 128 + 768 = 896 bytes, a colour table counted from the end would reach into the
    // header.
    if (verdict.kind == PictureKind::colours_256 && pcx.size() < shortest_256_colour_file)
        err(con, Error::read_pcx);

    pack_pal(con, header.colormap, names.palette, verdict.kind, pcx);

    const Conversion c{con, pcx, header, names};
    if (verdict.kind == PictureKind::colours_16) unpack_pix(c);
    else unpack_320(c);
}

}  // namespace

int run(std::span<const std::string_view> args, Console& con)
{
    try {
        // The count is tested first, so args[1] is read only when it exists.
        if (args.size() < 3 || is_help_switch(args[1])) {
            help(con);
            return 0;
        }
        convert(args[1], args[2], con);
        return 0;
    } catch (const RunEnded& ended) {
        return ended.status;
    } catch (const std::bad_alloc&) {
        // err() has not run on this path, so the message is printed here.
        con.print(message(Error::no_memory));
        return static_cast<int>(Error::no_memory);
    }
}

}  // namespace graflip
