/*
 * Writes valid-looking PNG and PCX pictures of a chosen size whose samples are all zero, so that
 * very large pictures make small files. For a PNG the inflated length is worked out first and that
 * many zeros are fed to zlib in blocks, so the raw picture is never held whole. For a PCX one scan
 * line is encoded and repeated for each row. Both build the finished file in memory and write it
 * in one go, throwing if the stream reports failure.
 */
#include "large_pictures.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "format/png_chunk.h"
#include "support/pcx_builder.h"

namespace graflip::sizes::test {

namespace {

// The inflated bytes of a PNG: each row (of each interlace pass) its filter
// byte and its samples.
uint64_t raw_bytes(uint64_t width, uint64_t height, uint64_t bits_a_pixel, bool interlaced)
{
    // Bits round up to whole bytes, then one filter byte: 10 pixels of 1 bit take 2 + 1 = 3 bytes.
    // An empty pass has no rows, so not even filter bytes.
    const auto rows = [&](uint64_t w, uint64_t h) { return w == 0 || h == 0 ? 0 : ((w * bits_a_pixel + 7) / 8 + 1) * h; };
    if (!interlaced) return rows(width, height);
    // The start and step of Adam7's seven passes, across and down.
    const uint64_t x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
    const uint64_t dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t all = 0;
    // Each pass holds the distance from its start divided by its step, rounded up. For the second
    // pass a width of 5 gives (5 - 4 + 7) / 8 = 1 column. A width of 4 gives none, and the
    // comparison keeps the unsigned subtraction from wrapping.
    for (int p = 0; p < 7; ++p)
        all += rows(width > x0[p] ? (width - x0[p] + dx[p] - 1) / dx[p] : 0,
                    height > y0[p] ? (height - y0[p] + dy[p] - 1) / dy[p] : 0);
    return all;
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void write_zeros_png(const std::string& path, int width, int height, int depth, int colour, bool interlaced)
{
    // Samples a pixel by PNG colour type: RGBA 4, RGB 3, grey with alpha 2, and one for grey or
    // indexed.
    const int samples = colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_png_number(header, static_cast<uint32_t>(width));
    put_png_number(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colour), 0, 0,
                                 static_cast<uint8_t>(interlaced ? 1 : 0)});
    put_png_chunk(file, "IHDR", header);

    uint64_t left = raw_bytes(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                              static_cast<uint64_t>(samples * depth), interlaced);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<uint8_t> zeros(1 << 20, 0), out(1 << 20), data;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const size_t n = left < zeros.size() ? static_cast<size_t>(left) : zeros.size();
        // Subtracted before deflate is called, so that the block that brings it to 0 is the one
        // sent with Z_FINISH; without that the stream would never end.
        left -= n;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            data.insert(data.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    put_png_chunk(file, "IDAT", data);
    put_png_chunk(file, "IEND", {});
    write_bytes(path, file);
}

void write_zeros_pcx(const std::string& path, int width, int height, int bits, int planes)
{
    graflip::test::PcxFields f;
    f.bits_per_pixel = static_cast<uint8_t>(bits);
    f.nplanes = static_cast<uint8_t>(planes);
    f.xmin = f.ymin = 0;
    f.xmax = static_cast<int16_t>(width - 1);
    f.ymax = static_cast<int16_t>(height - 1);
    // Rounds a plane's line up to an even number of bytes: 17 pixels of 1 bit take 4, not 3.
    const int line = (width * bits + 15) / 16 * 2;
    f.bytes_per_line = static_cast<int16_t>(line);
    const std::string header = graflip::test::pcx_header(f);
    std::vector<uint8_t> file(header.begin(), header.end());
    // A scan line's bytes in runs of 63 and the rest in one.
    std::vector<uint8_t> scan;
    // A run's count has six bits, hence 63. A line of 80 bytes in 4 planes is 320: five runs of 63
    // and one of 5, headed 0xC5. Runs cross from plane to plane but stop at the end of the scan
    // line, which lets the same bytes serve every row.
    for (int left = line * planes; left > 0; left -= 63) {
        scan.push_back(static_cast<uint8_t>(0xC0 | (left < 63 ? left : 63)));
        scan.push_back(0);
    }
    for (int y = 0; y < height; ++y) file.insert(file.end(), scan.begin(), scan.end());
    write_bytes(path, file);
}

}  // namespace graflip::sizes::test
