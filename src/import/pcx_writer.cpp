#include "import/pcx_writer.h"

#include <algorithm>

#include "format/pcx_header.h"

namespace graflip::import {

namespace {

// One plane's line, as runs.
void encode_line(std::span<const uint8_t> line, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < line.size()) {
        const uint8_t v = line[i];
        size_t run = 1;
        while (i + run < line.size() && run < 63 && line[i + run] == v) ++run;
        if (run > 1 || v >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(v);
        i += run;
    }
}

int even(int n) { return n + (n & 1); }

}  // namespace

std::vector<uint8_t> pcx_file_bytes(const ScreenMode& mode, int width, int height,
                                    std::span<const uint8_t> pixels, std::span<const Dac> palette)
{
    const bool planar = mode.pcx_planes == 4;
    const int line = even(planar ? (width + 7) / 8 : width);

    PcxHeader h;
    h.manufacturer = pcx_manufacturer;
    h.version = 5;
    h.encoding = 1;
    h.bits_per_pixel = mode.bits_per_pixel;
    h.xmax = static_cast<int16_t>(width - 1);
    h.ymax = static_cast<int16_t>(height - 1);
    h.hdpi = h.vdpi = 72;
    h.nplanes = mode.pcx_planes;
    h.bytes_per_line = static_cast<int16_t>(line);
    h.palette_info = 1;
    if (planar)
        for (size_t i = 0; i < 16; ++i)
            for (size_t c = 0; c < 3; ++c) h.colormap[3 * i + c] = expand_level(palette[i][c]);

    const auto header = pcx_header_bytes(h);
    std::vector<uint8_t> out(header.begin(), header.end());
    std::vector<uint8_t> plane(static_cast<size_t>(line));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (!planar) {
            std::fill(plane.begin(), plane.end(), 0);
            std::copy(row, row + width, plane.begin());
            encode_line(plane, out);
            continue;
        }
        for (int p = 0; p < 4; ++p) {
            std::fill(plane.begin(), plane.end(), 0);
            for (int x = 0; x < width; ++x)
                if ((row[x] >> p) & 1) plane[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            encode_line(plane, out);
        }
    }
    if (!planar) {
        out.push_back(pcx_colour_table_marker);
        for (size_t i = 0; i < 256; ++i)
            for (size_t c = 0; c < 3; ++c) out.push_back(expand_level(palette[i][c]));
    }
    return out;
}

}  // namespace graflip::import
