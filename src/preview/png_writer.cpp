#include "preview/png_writer.h"

#include <string>
#include <zlib.h>

#include "format/fault.h"
#include "preview/own_png.h"

namespace graflip::preview {

namespace {

void put_32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Length, type, data, and the CRC-32 of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t n)
{
    put_32(out, static_cast<uint32_t>(n));
    const size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    const uLong crc = crc32_z(crc32_z(0, Z_NULL, 0), out.data() + from, out.size() - from);
    put_32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encode_png(const Screen& screen, const std::vector<Rgb>& colours)
{
    const auto width = static_cast<size_t>(screen.width);
    const auto height = static_cast<size_t>(screen.height);

    std::vector<uint8_t> rows;
    rows.reserve(height * (width + 1));
    for (size_t y = 0; y < height; ++y) {
        rows.push_back(0);  // filter type 0: the row as it is
        const auto row = screen.colour.begin() + static_cast<std::ptrdiff_t>(y * width);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(width));
    }
    uLongf deflated_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> deflated(deflated_size);
    // Screens are mostly long runs of one colour: the fastest level keeps a
    // preview about as quick as the conversion, at a few KB more.
    const int z = compress2(deflated.data(), &deflated_size, rows.data(), static_cast<uLong>(rows.size()), 1);
    if (z != Z_OK)
        fail(z == Z_MEM_ERROR ? Subject::memory : Subject::program, Kind::too_costly, {},
             std::string("cannot make the PNG: ") + (z == Z_MEM_ERROR ? "out of memory" : zError(z)));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put_32(ihdr, static_cast<uint32_t>(width));
    put_32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // depth 8, palette; deflate, filters of method 0, no interlace
    std::vector<uint8_t> plte;
    for (const Rgb& c : colours) plte.insert(plte.end(), c.begin(), c.end());

    put_chunk(png, "IHDR", ihdr.data(), ihdr.size());
    put_chunk(png, "PLTE", plte.data(), plte.size());
    const std::string text = std::string(png_software_key) + '\0' + png_software;
    put_chunk(png, "tEXt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    put_chunk(png, "IDAT", deflated.data(), deflated_size);
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace graflip::preview
