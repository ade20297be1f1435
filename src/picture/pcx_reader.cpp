#include "picture/pcx_reader.h"

#include <vector>

#include "format/packed_pixels.h"
#include "format/pcx_header.h"
#include "format/pcx_colours.h"
#include "format/pcx_packets.h"
#include "picture/read_picture.h"

namespace graflip::picture {

namespace {

enum class Kind { indexed_header, indexed_table, rgb, rgba, unknown };

Kind kind_of(int bits, int planes)
{
    if ((bits == 1 && planes >= 1 && planes <= 4) || (bits == 2 && planes <= 2 && planes >= 1) ||
        (bits == 4 && planes == 1))
        return Kind::indexed_header;
    if (bits == 8 && planes == 1) return Kind::indexed_table;
    if (bits == 8 && planes == 3) return Kind::rgb;
    if (bits == 8 && planes == 4) return Kind::rgba;
    return Kind::unknown;
}

// Unpacks `total` bytes of picture data from `at`; answers where the data
// ended, or 0 when they end too soon.
size_t unpack(std::span<const uint8_t> bytes, size_t at, int encoding, std::vector<uint8_t>& out, size_t total)
{
    out.clear();
    // No more than the bytes left can give (a packet of 2 bytes at most 63),
    // before anything is allocated: a header may claim 65535 bytes a line
    // and gigabytes in all.
    const size_t left = bytes.size() - at;
    if (total > (encoding == 0 ? left : left / 2 * pcx_longest_run + left % 2)) return 0;
    out.reserve(total);
    if (encoding == 0) {
        if (bytes.size() - at < total) return 0;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + total));
        return at + total;
    }
    while (out.size() < total) {
        const PcxPacket packet = read_pcx_packet(bytes.subspan(at));
        if (packet.size == 0) return 0;
        at += packet.size;
        out.insert(out.end(), std::min<size_t>(packet.count, total - out.size()), packet.value);
    }
    return at;
}

}  // namespace

bool read_pcx(std::span<const uint8_t> bytes, Picture& picture, std::string& fault)
{
    if (bytes.size() < static_cast<size_t>(pcx_header_size) || bytes[0] != pcx_manufacturer) {
        fault = "not a PCX file";
        return false;
    }
    const PcxHeader h = parse_pcx_header(bytes.first<pcx_header_size>());
    const int bits = h.bits_per_pixel;
    const int planes = h.nplanes;
    const Kind kind = kind_of(bits, planes);
    if (kind == Kind::unknown) {
        fault = "a PCX layout of none of the kinds read (" + std::to_string(bits) + " bits x " +
                std::to_string(planes) + " planes)";
        return false;
    }
    const int width = static_cast<uint16_t>(h.width_less_one()) + 1;
    const int height = static_cast<uint16_t>(h.height_less_one()) + 1;
    if (width > most_side || height > most_side ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > most_pixels) {
        fault = "too large a picture (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    const size_t line = static_cast<size_t>(static_cast<uint16_t>(h.bytes_per_line));
    if (line * 8 < static_cast<size_t>(width) * static_cast<size_t>(bits)) {
        fault = "a damaged PCX header (" + std::to_string(line) + " bytes a line for " +
                std::to_string(width) + " pixels)";
        return false;
    }
    if (h.encoding > 1) {
        fault = "an unknown PCX encoding (" + std::to_string(h.encoding) + ")";
        return false;
    }

    const size_t scan = line * static_cast<size_t>(planes);
    std::vector<uint8_t> data;
    const size_t end = unpack(bytes, pcx_header_size, h.encoding, data, scan * static_cast<size_t>(height));
    if (end == 0) {
        fault = "the picture data end early";
        return false;
    }

    picture.width = width;
    picture.height = height;
    picture.rgba.assign(4 * static_cast<size_t>(width) * static_cast<size_t>(height), 255);
    uint8_t* out = picture.rgba.data();

    if (kind == Kind::rgb || kind == Kind::rgba) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = data.data() + static_cast<size_t>(y) * scan;
            for (int x = 0; x < width; ++x, out += 4)
                for (int c = 0; c < planes; ++c) out[c] = row[static_cast<size_t>(c) * line + static_cast<size_t>(x)];
        }
        return true;
    }

    // Indexed: each pixel's entry first, then the colours of the entries used.
    const int index_bits = kind == Kind::indexed_table ? 8 : bits * planes;
    std::vector<uint8_t> index(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::span<const uint8_t> scan_line(data.data() + static_cast<size_t>(y) * scan, scan);
        const std::span<uint8_t> row(index.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                                     static_cast<size_t>(width));
        for (int p = 0; p < planes; ++p)
            unpack_plane_row(scan_line.subspan(static_cast<size_t>(p) * line, line), static_cast<unsigned>(bits),
                             static_cast<unsigned>(p), row);
    }
    std::vector<bool> used(size_t{1} << index_bits, false);
    for (const uint8_t i : index) used[i] = true;

    std::vector<Rgb> colours;
    if (kind == Kind::indexed_header) {
        colours = header_colours(h, index_bits, used);
    } else if (bytes.size() >= end + pcx_colour_table_size) {
        const uint8_t* table = bytes.data() + bytes.size() - pcx_colour_table_size;
        for (size_t i = 0; i < 256; ++i) colours.push_back({table[3 * i], table[3 * i + 1], table[3 * i + 2]});
    } else {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<uint8_t>(i);
            colours.push_back({v, v, v});
        }
    }
    for (const uint8_t i : index) {
        const Rgb& c = colours[i];
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
        out += 4;
    }
    return true;
}

}  // namespace graflip::picture
