/*
 * Lays out a whole PCX file in memory: header, run-length coded lines, then the colour table where
 * the mode puts it at the end. Each row is split into planes, and each plane's line is packed into
 * one reused buffer and encoded on its own.
 */
#include "import/pcx_writer.h"

#include <algorithm>

#include "format/pcx_header.h"
#include "format/pcx_packets.h"

namespace graflip::import {

namespace {

// One plane's line, as runs.
void encode_line(std::span<const uint8_t> line, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < line.size()) {
        const uint8_t v = line[i];
        size_t run = 1;
        while (i + run < line.size() && run < pcx_longest_run && line[i + run] == v) ++run;
        // A lone byte below the marker stands for itself; one at or above it would read as a
        // count, so it gets a count of one. 5 5 5 200 becomes C3 05 C1 C8.
        if (run > 1 || v >= pcx_run_marker) out.push_back(static_cast<uint8_t>(pcx_run_marker | run));
        out.push_back(v);
        i += run;
    }
}

int even(int n) { return n + (n & 1); }

}  // namespace

std::vector<uint8_t> pcx_file_bytes(const ScreenMode& mode, int width, int height,
                                    std::span<const uint8_t> pixels, std::span<const Dac> palette)
{
    const int bits = mode.bits_per_pixel;
    const int per_byte = 8 / bits;
    const int mask = (1 << bits) - 1;
    // Whole bytes first, then even: 321 pixels of 1 bit take 41 bytes, padded to 42.
    const int line = even((width * bits + 7) / 8);

    PcxHeader h;
    h.manufacturer = pcx_manufacturer;
    h.version = 5;
    h.encoding = 1;
    h.bits_per_pixel = mode.bits_per_pixel;
    // The window's last column and row are inclusive, so a width of 640 is stored as 639.
    h.xmax = static_cast<int16_t>(width - 1);
    h.ymax = static_cast<int16_t>(height - 1);
    h.hdpi = h.vdpi = 72;
    h.nplanes = mode.planes;
    h.bytes_per_line = static_cast<int16_t>(line);
    h.palette_info = 1;
    if (!mode.colour_table_at_end)
        for (size_t i = 0; i < static_cast<size_t>(mode.colours); ++i)
            for (size_t c = 0; c < 3; ++c) h.colormap[3 * i + c] = expand_level(palette[i][c]);

    const auto header = pcx_header_bytes(h);
    std::vector<uint8_t> out(header.begin(), header.end());
    std::vector<uint8_t> plane(static_cast<size_t>(line));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Each plane's bits of each pixel, packed as the screen packs them.
        for (int p = 0; p < mode.planes; ++p) {
            // Pixels are ORed in below, so bits of the line before must go, and the padding stays
            // 0.
            std::fill(plane.begin(), plane.end(), 0);
            for (int x = 0; x < width; ++x) {
                const int v = (row[x] >> (p * bits)) & mask;
                // The leftmost pixel takes the highest bits: at 1 bit, x = 10 lands in byte 1,
                // shifted by 5.
                plane[static_cast<size_t>(x / per_byte)] |= static_cast<uint8_t>(v << (8 - bits * (x % per_byte + 1)));
            }
            encode_line(plane, out);
        }
    }
    if (mode.colour_table_at_end) {
        out.push_back(pcx_colour_table_marker);
        // Reads 256 entries unchecked, so the palette must hold them all.
        for (size_t i = 0; i < 256; ++i)
            for (size_t c = 0; c < 3; ++c) out.push_back(expand_level(palette[i][c]));
    }
    return out;
}

}  // namespace graflip::import
