// The JPEG check: every marker segment, from SOI to EOI, walked as stb
// 2.27 walks them (stbi__decode_jpeg_header, then stbi__decode_jpeg_image),
// the entropy-coded data of each scan skipped to the marker that ends it.
//
// What it keeps away from stb:
//  - a DHT table whose 16 counts add up to more than 256 codes: stb builds
//    it into arrays of 257 sizes and 256 values and writes past both
//    (stbi__build_huffman; later stb checks this, Debian's 2.27 does not);
//  - a scan that uses a huffman table, or a component whose quantization
//    table, no DHT or DQT defined before it: stb decodes with the table it
//    allocated and never set, and its slow path then reads past the table;
//  - a picture claimed far larger than the file can code: stb allocates
//    every component's planes before decoding and, when the data run out,
//    decodes the rest from zero bits, so a few hundred bytes would make it
//    fill hundreds of megabytes;
//  - everything else stb itself would refuse, refused here first with a
//    plainer word, so that stb never reads further than this walk did.
#include <array>
#include <string>

#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

constexpr int marker_none = 0xFF;  // stb's word for "no marker here"

bool is_sof(int m) { return m == 0xC0 || m == 0xC1 || m == 0xC2; }
bool is_restart(int m) { return m >= 0xD0 && m <= 0xD7; }

// Each 8 x 8 block of the component sampled at the full width costs at
// least one bit in its first DC scan, and that component covers at least
// a quarter of the picture's rows (sampling factors are 1 to 4): no JPEG
// of n bytes holds more than 4 * 64 * 8 * n pixels.
constexpr uint64_t most_pixels_a_byte = 4 * 64 * 8;

class JpegWalk {
public:
    explicit JpegWalk(std::span<const uint8_t> bytes) : in_(bytes) {}

    std::string run()
    {
        if (marker() != 0xD8) return "no start of image";
        int m = marker();
        while (!is_sof(m)) {
            if (std::string why = segment(m); !why.empty()) return why;
            m = marker();
            // stb passes over stray bytes between segments before the frame.
            while (m == marker_none) {
                if (in_.at_end()) return "no frame header";
                m = marker();
            }
        }
        if (std::string why = frame(m == 0xC2); !why.empty()) return why;
        m = marker();
        while (m != 0xD9) {
            std::string why;
            if (m == 0xDA) {
                why = scan();
                if (why.empty()) m = end_of_scan(why);
            } else if (m == 0xDC) {
                const int length = in_.get16be();
                const int lines = in_.get16be();
                if (length != 4 || lines != height_) why = "a bad DNL segment";
                if (why.empty()) m = marker();
            } else {
                why = segment(m);
                if (why.empty()) m = marker();
            }
            if (!why.empty()) return why;
        }
        if (!scanned_) return "no scan of picture data";
        const uint64_t pixels = static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
        if (pixels > most_pixels_a_byte * in_.size())
            return "a " + std::to_string(width_) + " x " + std::to_string(height_) + " picture in " +
                   std::to_string(in_.size()) + " bytes";
        return {};
    }

private:
    // stbi__get_marker: FF (and any FF fill after it), then the marker; a
    // byte other than FF first is "no marker".
    int marker()
    {
        int x = in_.get8();
        if (x != 0xFF) return marker_none;
        while (x == 0xFF) x = in_.get8();
        return x;
    }

    // A segment's length, checked to lie within the file; its body follows.
    bool body(int& left)
    {
        left = in_.get16be() - 2;
        return left >= 0 && static_cast<size_t>(left) <= in_.left();
    }

    // The segments stb reads besides the frame and the scans (its
    // stbi__process_marker); any other marker stb refuses.
    std::string segment(int m)
    {
        int left = 0;
        if (m == 0xDD) {  // DRI
            if (in_.get16be() != 4) return "a bad DRI segment";
            in_.get16be();
            return {};
        }
        if (m == 0xDB) {  // DQT
            if (!body(left)) return "a DQT segment past the end of the file";
            while (left > 0) {
                const int q = in_.get8();
                const int precision = q >> 4, table = q & 15;
                if (precision > 1 || table > 3) return "a bad DQT table";
                in_.skip(precision ? 128 : 64);
                left -= precision ? 129 : 65;
                quantization_[table] = true;
            }
            if (left != 0) return "a DQT segment of the wrong length";
            return {};
        }
        if (m == 0xC4) {  // DHT
            if (!body(left)) return "a DHT segment past the end of the file";
            while (left > 0) {
                const int q = in_.get8();
                const int kind = q >> 4, table = q & 15;
                if (kind > 1 || table > 3) return "a bad DHT table";
                int codes = 0;
                for (int i = 0; i < 16; ++i) codes += in_.get8();
                if (codes > 256) return "a huffman table of " + std::to_string(codes) + " codes";
                left -= 17 + codes;
                if (left < 0) return "a DHT segment too short for its codes";
                in_.skip(static_cast<size_t>(codes));
                huffman_[kind][table] = true;
            }
            return {};
        }
        if ((m >= 0xE0 && m <= 0xEF) || m == 0xFE) {  // APPn, COM
            if (!body(left)) return "a segment past the end of the file";
            in_.skip(static_cast<size_t>(left));
            return {};
        }
        if (m == marker_none) return "bytes where a marker should be";
        return "an unknown marker (" + std::to_string(m) + ")";
    }

    // SOF0, SOF1, SOF2 (stbi__process_frame_header).
    std::string frame(bool progressive)
    {
        progressive_ = progressive;
        const int length = in_.get16be();
        if (length < 11) return "a bad frame header";
        if (in_.get8() != 8) return "samples of other than 8 bits";
        height_ = in_.get16be();
        width_ = in_.get16be();
        if (height_ == 0) return "a height given only after the picture data";
        if (width_ == 0) return "a width of 0";
        components_ = in_.get8();
        if (components_ != 1 && components_ != 3 && components_ != 4)
            return "a picture of " + std::to_string(components_) + " components";
        if (length != 8 + 3 * components_) return "a bad frame header";
        int h_max = 1, v_max = 1;
        for (int i = 0; i < components_; ++i) {
            Component& c = component_[static_cast<size_t>(i)];
            c.id = in_.get8();
            const int q = in_.get8();
            c.h = q >> 4;
            c.v = q & 15;
            c.table = in_.get8();
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return "a bad sampling factor";
            if (c.table > 3) return "a bad quantization table number";
            h_max = std::max(h_max, c.h);
            v_max = std::max(v_max, c.v);
        }
        for (int i = 0; i < components_; ++i) {
            const Component& c = component_[static_cast<size_t>(i)];
            if (h_max % c.h != 0 || v_max % c.v != 0) return "sampling factors that do not divide";
        }
        return {};
    }

    // SOS (stbi__process_scan_header), and the tables the scan will use.
    std::string scan()
    {
        const int length = in_.get16be();
        const int count = in_.get8();
        if (count < 1 || count > 4 || count > components_) return "a scan of " + std::to_string(count) + " components";
        if (length != 6 + 2 * count) return "a bad scan header";
        std::array<int, 4> in_scan{};
        for (int i = 0; i < count; ++i) {
            const int id = in_.get8();
            const int q = in_.get8();
            int which = 0;
            while (which < components_ && component_[static_cast<size_t>(which)].id != id) ++which;
            if (which == components_) return "a scan of a component the frame has not";
            if ((q >> 4) > 3 || (q & 15) > 3) return "a bad huffman table number";
            Component& c = component_[static_cast<size_t>(which)];
            c.dc = q >> 4;
            c.ac = q & 15;
            in_scan[static_cast<size_t>(i)] = which;
        }
        const int start = in_.get8();
        const int end = in_.get8();
        const int approximation = in_.get8();
        const int high = approximation >> 4, low = approximation & 15;
        if (progressive_) {
            if (start > 63 || end > 63 || start > end || high > 13 || low > 13) return "a bad progressive scan";
        } else if (start != 0 || high != 0 || low != 0) {
            return "a bad scan header";
        }
        // The tables each decoder of stb reads: baseline both huffman
        // tables; a progressive DC scan its DC table (but for a refinement,
        // which reads bare bits), an AC scan its AC table.
        for (int i = 0; i < count; ++i) {
            const Component& c = component_[static_cast<size_t>(in_scan[static_cast<size_t>(i)])];
            const bool dc = !progressive_ || (start == 0 && high == 0);
            const bool ac = !progressive_ || start != 0;
            if ((dc && !huffman_[0][c.dc]) || (ac && !huffman_[1][c.ac]))
                return "a scan before its huffman table";
            if (!quantization_[c.table]) return "a scan before its quantization table";
        }
        scanned_ = true;
        return {};
    }

    // The entropy-coded data after a scan header: bytes up to an FF that is
    // neither stuffing (FF 00), fill (FF FF) nor a restart marker; answers
    // the marker there. stb reads no further than this marker: it stops its
    // bit reader at the first FF that is not stuffing, takes restart markers
    // only where an interval ends, and, when it has decoded the scan before
    // the data end, takes the byte after the next FF as the marker.
    int end_of_scan(std::string& why)
    {
        while (!in_.at_end()) {
            if (in_.get8() != 0xFF) continue;
            int m = in_.get8();
            while (m == 0xFF) m = in_.get8();
            if (m != 0 && !is_restart(m)) return m;
        }
        why = "the picture data end before the end of the image";
        return marker_none;
    }

    struct Component {
        int id = 0, h = 1, v = 1, table = 0, dc = 0, ac = 0;
    };

    StbBytes in_;
    bool progressive_ = false;
    bool scanned_ = false;
    int width_ = 0, height_ = 0, components_ = 0;
    std::array<Component, 4> component_{};
    bool huffman_[2][4] = {};
    bool quantization_[4] = {};
};

}  // namespace

std::string check_jpeg(std::span<const uint8_t> bytes)
{
    const std::string why = JpegWalk(bytes).run();
    return why.empty() ? why : "a damaged JPEG (" + why + ")";
}

}  // namespace graflip::picture
