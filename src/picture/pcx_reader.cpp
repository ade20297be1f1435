/*
 * Decodes a PCX held in memory into RGBA, or reports only its size. Both entry points pass the
 * header through layout_of, so they refuse the same headers, and nothing is allocated for pixels
 * until it accepts one. ScanLines then hands out one line at a time, all planes of it together.
 * Planes of 8-bit colour go straight into the picture; indexed pixels take a second pass, because
 * the colours are only chosen once every line has been read and the end of the data is known.
 */
#include "picture/pcx_reader.h"

#include <algorithm>
#include <vector>

#include "format/packed_pixels.h"
#include "format/pcx_colours.h"
#include "format/pcx_header.h"
#include "format/pcx_packets.h"
#include "picture/read_picture.h"

namespace graflip::picture {

namespace {

enum class Kind { indexed_header, indexed_table, rgb, rgba, unknown };

// The three depths of the first case give at most 4 index bits (1 x 4, 2 x 2 or 4 x 1), so at most
// 16 colours.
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

// The picture data, a scan line at a time: plain bytes (encoding 0) or
// run-length packets (encoding 1), whose runs may cross the end of a line.
// Only one line is held, so the data never take more memory than the
// picture's own RGBA.
class ScanLines {
public:
    // Reading starts just after the header, so the bytes must hold at least that much. They are
    // only viewed and must outlive this object.
    ScanLines(std::span<const uint8_t> bytes, int encoding, size_t line_bytes)
        : bytes_(bytes), at_(pcx_header_size), encoding_(encoding), line_(line_bytes)
    {
    }

    // The next line, or false when the data end before it does.
    bool next()
    {
        if (encoding_ == 0) {
            // Holds because at_ stays within the bytes; otherwise the unsigned subtraction would
            // wrap.
            if (bytes_.size() - at_ < line_.size()) return false;
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), line_.size(), line_.begin());
            at_ += line_.size();
            return true;
        }
        for (size_t filled = 0; filled < line_.size();) {
            // A packet is read only when the last run is used up. The run is kept in members, so
            // what is left of it opens the next line: with lines of 10 bytes, a run of 15 fills
            // one and leaves 5 for the next.
            if (run_left_ == 0) {
                const PcxPacket packet = read_pcx_packet(bytes_.subspan(at_));
                if (packet.size == 0) return false;
                at_ += packet.size;
                run_value_ = packet.value;
                run_left_ = packet.count;
                continue;
            }
            // Clipped to the room left in the line, so a long run cannot write past the buffer.
            const size_t n = std::min(run_left_, line_.size() - filled);
            std::fill_n(line_.begin() + static_cast<std::ptrdiff_t>(filled), n, run_value_);
            filled += n;
            run_left_ -= n;
        }
        return true;
    }

    // A view of the one buffer, overwritten by the following next().
    std::span<const uint8_t> line() const { return line_; }
    // Where the data read so far end; a run that went on past the last
    // line ends there too.
    size_t end() const { return at_; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_;
    int encoding_;
    std::vector<uint8_t> line_;
    uint8_t run_value_ = 0;
    size_t run_left_ = 0;
};

struct Layout {
    Kind kind = Kind::unknown;
    int bits = 0, planes = 0;
    int width = 0, height = 0;
    size_t line = 0;  // bytes a line of one plane
};

// Needs at least a whole header in the bytes, or the count of bytes left below would wrap. On
// false, `out` may be partly filled.
bool layout_of(std::span<const uint8_t> bytes, const PcxHeader& h, Layout& out, std::string& fault)
{
    out.bits = h.bits_per_pixel;
    out.planes = h.nplanes;
    out.kind = kind_of(out.bits, out.planes);
    if (out.kind == Kind::unknown) {
        fault = "a PCX layout of none of the kinds read (" + std::to_string(out.bits) + " bits x " +
                std::to_string(out.planes) + " planes)";
        return false;
    }
    // The 16-bit cast comes before the 1 is added, so a side is 1 to 65536, never 0 or negative;
    // the limits below then cut it down.
    out.width = static_cast<uint16_t>(h.width_less_one()) + 1;
    out.height = static_cast<uint16_t>(h.height_less_one()) + 1;
    if (out.width > most_side || out.height > most_side ||
        static_cast<uint64_t>(out.width) * static_cast<uint64_t>(out.height) > most_pixels) {
        fault = "too large a picture (" + std::to_string(out.width) + " x " + std::to_string(out.height) + ")";
        return false;
    }
    out.line = static_cast<size_t>(static_cast<uint16_t>(h.bytes_per_line));
    // Compared in bits, so that a partly filled last byte counts: 101 pixels of 2 bits are 202
    // bits, which 26 bytes hold and 25 do not. This keeps every pixel read inside its plane's
    // line.
    if (out.line * 8 < static_cast<size_t>(out.width) * static_cast<size_t>(out.bits)) {
        fault = "a damaged PCX header (" + std::to_string(out.line) + " bytes a line for " +
                std::to_string(out.width) + " pixels)";
        return false;
    }
    if (h.encoding > 1) {
        fault = "an unknown PCX encoding (" + std::to_string(h.encoding) + ")";
        return false;
    }
    // No more data than the bytes left can give (a packet of 2 bytes at
    // most 63), before anything is allocated: a header may claim 65535
    // bytes a line and gigabytes in all.
    const size_t left = bytes.size() - pcx_header_size;
    // In 64 bits, as 65535 bytes x 4 planes x 32768 rows is over 8 thousand million.
    const uint64_t total = static_cast<uint64_t>(out.line) * static_cast<uint64_t>(out.planes) *
                           static_cast<uint64_t>(out.height);
    // With 5 bytes left, packets can give at most 2 x 63 + 1 = 127 bytes, the odd byte counting as
    // a packet of one.
    if (total > (h.encoding == 0 ? left : left / 2 * pcx_longest_run + left % 2)) {
        fault = "the picture data end early";
        return false;
    }
    return true;
}

}  // namespace

bool pcx_size(std::span<const uint8_t> bytes, int& width, int& height, std::string& fault)
{
    // The length is tested first, so that an empty file is never indexed and the fixed-size header
    // view below has its bytes.
    if (bytes.size() < static_cast<size_t>(pcx_header_size) || bytes[0] != pcx_manufacturer) {
        fault = "not a PCX file";
        return false;
    }
    Layout layout;
    if (!layout_of(bytes, parse_pcx_header(bytes.first<pcx_header_size>()), layout, fault)) return false;
    width = layout.width;
    height = layout.height;
    return true;
}

// The picture is sized before its data are read, so when the data end early it is left partly
// filled and the result is false.
bool read_pcx(std::span<const uint8_t> bytes, Picture& picture, std::string& fault)
{
    if (bytes.size() < static_cast<size_t>(pcx_header_size) || bytes[0] != pcx_manufacturer) {
        fault = "not a PCX file";
        return false;
    }
    const PcxHeader header = parse_pcx_header(bytes.first<pcx_header_size>());
    Layout layout;
    if (!layout_of(bytes, header, layout, fault)) return false;
    const int width = layout.width, height = layout.height, planes = layout.planes;
    const size_t line = layout.line;
    const size_t row_bytes = 4 * static_cast<size_t>(width);

    ScanLines data(bytes, header.encoding, line * static_cast<size_t>(planes));
    picture.width = width;
    picture.height = height;
    // Filling with 255 makes every pixel opaque beforehand; only a fourth plane overwrites the
    // alpha.
    picture.rgba.assign(row_bytes * static_cast<size_t>(height), 255);

    if (layout.kind == Kind::rgb || layout.kind == Kind::rgba) {
        for (int y = 0; y < height; ++y) {
            if (!data.next()) {
                fault = "the picture data end early";
                return false;
            }
            uint8_t* out = picture.rgba.data() + static_cast<size_t>(y) * row_bytes;
            const uint8_t* row = data.line().data();
            // Planes follow one another within the line: at 102 bytes a line, pixel 5 has its red
            // at 5, green at 107 and blue at 209. Stopping at the width leaves the padding out.
            for (int x = 0; x < width; ++x, out += 4)
                for (int c = 0; c < planes; ++c) out[c] = row[static_cast<size_t>(c) * line + static_cast<size_t>(x)];
        }
        return true;
    }

    // Indexed: each pixel's entry first, kept in its red byte, then the
    // colours of the entries used put in its place.
    const int index_bits = layout.kind == Kind::indexed_table ? 8 : layout.bits * planes;
    std::vector<uint8_t> index(static_cast<size_t>(width));
    // One flag for each possible index, such as 8 for 1 bit x 3 planes.
    std::vector<bool> used(size_t{1} << index_bits, false);
    for (int y = 0; y < height; ++y) {
        if (!data.next()) {
            fault = "the picture data end early";
            return false;
        }
        // The buffer serves every row, so the last row's indices are cleared before the planes are
        // unpacked into it in turn.
        std::fill(index.begin(), index.end(), 0);
        for (int p = 0; p < planes; ++p)
            unpack_plane_row(data.line().subspan(static_cast<size_t>(p) * line, line),
                             static_cast<unsigned>(layout.bits), static_cast<unsigned>(p), index);
        uint8_t* out = picture.rgba.data() + static_cast<size_t>(y) * row_bytes;
        for (const uint8_t i : index) {
            used[i] = true;
            *out = i;
            out += 4;
        }
    }

    std::vector<Rgb> colours;
    // Taken after the last line, when it marks the end of all the data used.
    const size_t end = data.end();
    if (layout.kind == Kind::indexed_header) {
        colours = header_colours(header, index_bits, used);
    } else if (bytes.size() >= end + pcx_colour_table_size) {
        const uint8_t* table = bytes.data() + bytes.size() - pcx_colour_table_size;
        for (size_t i = 0; i < 256; ++i) colours.push_back({table[3 * i], table[3 * i + 1], table[3 * i + 2]});
    } else {
        // Without a table, the index itself serves as the grey level: 200 becomes 200, 200, 200.
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<uint8_t>(i);
            colours.push_back({v, v, v});
        }
    }
    // The index is looked up before its byte is overwritten, and the reference points into the
    // colour list, so writing red first does no harm.
    for (uint8_t* out = picture.rgba.data(); out != picture.rgba.data() + picture.rgba.size(); out += 4) {
        const Rgb& c = colours[out[0]];
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
    }
    return true;
}

}  // namespace graflip::picture
