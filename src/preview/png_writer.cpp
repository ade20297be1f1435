/*
 * Builds the PNG in memory by appending chunks to one byte vector, in the order the format asks
 * for. png_head() starts it with the signature and everything before the pixels, deflated_rows()
 * makes the compressed pixel data, and encode_png() joins the two and closes the file. The first
 * two know nothing of each other, so a writer of several screens can use one head with many
 * streams.
 */
#include "preview/png_writer.h"

#include <string>
#include <zlib.h>

#include "format/fault.h"
#include "format/png_chunk.h"
#include "preview/own_png.h"

namespace graflip::preview {

std::vector<uint8_t> deflated_rows(const Screen& screen)
{
    const auto width = static_cast<size_t>(screen.width);
    const auto height = static_cast<size_t>(screen.height);

    std::vector<uint8_t> rows;
    // Each row takes one byte more than its pixels, for the filter type: 320 x 200 makes 200 * 321
    // = 64,200 bytes.
    rows.reserve(height * (width + 1));
    for (size_t y = 0; y < height; ++y) {
        rows.push_back(0);  // filter type 0: the row as it is
        const auto row = screen.colour.begin() + static_cast<std::ptrdiff_t>(y * width);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(width));
    }
    // The size goes both ways: compress2() reads it as the room there is and sets it to the bytes
    // it wrote. compressBound() gives the worst case, so the room suffices even for rows that do
    // not shrink.
    uLongf deflated_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> deflated(deflated_size);
    // Screens are mostly long runs of one colour: the fastest level keeps a
    // preview about as quick as the conversion, at a few KB more.
    const int z = compress2(deflated.data(), &deflated_size, rows.data(), static_cast<uLong>(rows.size()), 1);
    if (z != Z_OK)
        fail(z == Z_MEM_ERROR ? Subject::memory : Subject::program, Kind::too_costly, {},
             std::string("cannot make the PNG: ") + (z == Z_MEM_ERROR ? "out of memory" : zError(z)));
    // Cuts off the unused rest of the worst-case room, which would otherwise end up in the chunk.
    deflated.resize(deflated_size);
    return deflated;
}

std::vector<uint8_t> png_head(int width, int height, const std::vector<Rgb>& colours)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put_png_number(ihdr, static_cast<uint32_t>(width));
    put_png_number(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // depth 8, palette; deflate, filters of method 0, no interlace
    std::vector<uint8_t> plte;
    // Colour number n is the triple at byte 3 * n, so the order of colours must be kept; 16
    // colours make 48 bytes.
    for (const Rgb& c : colours) plte.insert(plte.end(), c.begin(), c.end());

    put_png_chunk(png, "IHDR", ihdr);
    put_png_chunk(png, "PLTE", plte);
    // A tEXt chunk parts its keyword from its text by one zero byte. It is added as a char, since
    // a string literal "\0" would count as empty and add nothing; the length below comes from
    // size(), which counts it.
    const std::string text = std::string(png_software_key) + '\0' + png_software;
    put_png_chunk(png, "tEXt", {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return png;
}

std::vector<uint8_t> encode_png(const Screen& screen, const std::vector<Rgb>& colours)
{
    std::vector<uint8_t> png = png_head(screen.width, screen.height, colours);
    put_png_chunk(png, "IDAT", deflated_rows(screen));
    put_png_chunk(png, "IEND", {});
    return png;
}

}  // namespace graflip::preview
