// Hostile pictures: files made from the fixtures to reach each fault of
// Debian's stb 2.27 that the checks of stb_checks.h keep away, or one of
// our own readers' (see fuzz/regressions-import for what the fuzzer
// found). Each is refused with its reason, or, where the check mends the
// file or the fault was ours, read as it should be.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "format/fault.h"
#include "picture/read_picture.h"
#include "picture_support.h"

namespace graflip::picture::test {
namespace {

using Bytes = std::vector<uint8_t>;

void put16be(Bytes& b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void put16le(Bytes& b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void append32be(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// The reason decode_picture gives, or "read" when it reads the bytes.
std::string refusal(const Bytes& bytes)
{
    try {
        decode_picture(bytes, "IN");
        return "read";
    } catch (const Fault& f) {
        return f.line();
    }
}

// A JPEG's marker segments before its first scan, each whole, and the
// rest of the file from the SOS on.
struct Jpeg {
    std::vector<Bytes> segments;
    Bytes rest;

    Bytes bytes() const
    {
        Bytes out{0xFF, 0xD8};
        for (const Bytes& s : segments) out.insert(out.end(), s.begin(), s.end());
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    }
    void drop(uint8_t marker)
    {
        std::erase_if(segments, [&](const Bytes& s) { return s[1] == marker; });
    }
    Bytes& find(uint8_t marker)
    {
        return *std::find_if(segments.begin(), segments.end(), [&](const Bytes& s) { return s[1] == marker; });
    }
};

Jpeg split_jpeg(const Bytes& file)
{
    Jpeg j;
    size_t at = 2;
    while (file[at + 1] != 0xDA) {
        const size_t length = static_cast<size_t>(file[at + 2] << 8 | file[at + 3]);
        j.segments.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                                file.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        at += 2 + length;
    }
    j.rest.assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
    return j;
}

Bytes segment(uint8_t marker, const Bytes& body)
{
    Bytes s{0xFF, marker, 0, 0};
    put16be(s, 2, static_cast<int>(body.size() + 2));
    s.insert(s.end(), body.begin(), body.end());
    return s;
}

// A grey baseline JPEG coded as cheaply as JPEG allows: one 1-bit DC code
// (a difference of 0) and one 1-bit AC code (end of block), so every
// block of mid grey costs 2 bits; `data` bytes of zeros follow the scan
// header.
Bytes leanest_jpeg(int width, int height, size_t data)
{
    Bytes out{0xFF, 0xD8};
    Bytes dqt(65, 1);
    dqt[0] = 0;
    Bytes sof{8, 0, 0, 0, 0, 1, 1, 0x11, 0};
    put16be(sof, 1, height);
    put16be(sof, 3, width);
    Bytes dc(18, 0), ac(18, 0);
    dc[1] = 1;  // one code of 1 bit, for the value 0
    ac[0] = 0x10;
    ac[1] = 1;
    for (const Bytes& s : {segment(0xDB, dqt), segment(0xC0, sof), segment(0xC4, dc), segment(0xC4, ac),
                           segment(0xDA, {1, 1, 0, 0, 63, 0})})
        out.insert(out.end(), s.begin(), s.end());
    out.resize(out.size() + data, 0);
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// A PNG of these rows (each its filter byte first) and chunks before IDAT.
Bytes png(uint32_t width, uint32_t height, int depth, int colour, const Bytes& rows,
          const std::vector<std::pair<std::string, Bytes>>& chunks = {})
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const std::string& type, const Bytes& data) {
        append32be(out, static_cast<uint32_t>(data.size()));
        const size_t from = out.size();
        out.insert(out.end(), type.begin(), type.end());
        out.insert(out.end(), data.begin(), data.end());
        append32be(out, static_cast<uint32_t>(crc32(0, out.data() + from, static_cast<uInt>(out.size() - from))));
    };
    Bytes ihdr;
    append32be(ihdr, width);
    append32be(ihdr, height);
    ihdr.insert(ihdr.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colour), 0, 0, 0});
    chunk("IHDR", ihdr);
    for (const auto& [type, data] : chunks) chunk(type, data);
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return out;
}

TEST(Hostile, JpegTablesAndSizes)
{
    const Bytes file = read_file(fixture("jpeg-pil.jpg"));
    const Jpeg whole = split_jpeg(file);
    ASSERT_EQ(whole.bytes(), file);

    Jpeg no_dht = whole, no_dqt = whole, wide_dht = whole, claimed = whole, no_scan = whole, cut = whole;
    no_dht.drop(0xC4);
    no_dqt.drop(0xDB);
    // 300 codes: 255 of 16 bits and 45 of 15, in a segment that holds them.
    Bytes table(17 + 300, 0);
    table[15] = 45;
    table[16] = 255;
    wide_dht.segments.insert(wide_dht.segments.begin(), segment(0xC4, table));
    Bytes& sof = claimed.find(0xC0);
    put16be(sof, 5, 8000);  // height
    put16be(sof, 7, 16000);  // width
    no_scan.rest = {0xFF, 0xD9};
    cut.rest.resize(cut.rest.size() - 40);

    const struct {
        Bytes bytes;
        const char* says;
    } cases[] = {
        {wide_dht.bytes(), "IN: a damaged JPEG (a huffman table of 300 codes)"},
        {no_dht.bytes(), "IN: a damaged JPEG (a scan before its huffman table)"},
        {no_dqt.bytes(), "IN: a damaged JPEG (a scan before its quantization table)"},
        {claimed.bytes(), "IN: a damaged JPEG (a 16000 x 8000 picture in 925 bytes)"},
        {no_scan.bytes(), "IN: a damaged JPEG (no scan of picture data)"},
        {cut.bytes(), "IN: a damaged JPEG (the picture data end before the end of the image)"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes), c.says);
}

// The size bound leaves room for any real photo: a 4000 x 3000 JPEG coded
// at the least that JPEG allows reads; the same size claimed with a
// fraction of those bytes does not.
TEST(Hostile, LargeJpegReadsWhereItsDataAre)
{
    const size_t blocks = 500 * 375;
    const Picture p = decode_picture(leanest_jpeg(4000, 3000, blocks * 2 / 8), "IN");
    ASSERT_EQ(p.width, 4000);
    ASSERT_EQ(p.height, 3000);
    EXPECT_EQ(p.pixel(3999, 2999)[0], 128);
    EXPECT_EQ(refusal(leanest_jpeg(4000, 3000, 1000)), "IN: a damaged JPEG (a 4000 x 3000 picture in 1140 bytes)");
}

TEST(Hostile, PngPalettesAndChunks)
{
    // Pixels 1 and 255 name entries past a PLTE of one: opaque black, not
    // whatever stb's stack held.
    const Picture p = decode_picture(png(3, 1, 8, 3, {0, 0, 1, 255}, {{"PLTE", {200, 10, 10}}}), "IN");
    ASSERT_EQ(p.width, 3);
    const std::vector<uint8_t> want{200, 10, 10, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(p.rgba, want);

    // An empty IDAT before the data is left out, and the picture reads.
    Bytes file = read_file(fixture("png-rgb-pil.png"));
    const auto idat = std::search(file.begin(), file.end(), std::begin("IDAT"), std::end("IDAT") - 1) - 4;
    const Bytes empty{0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    file.insert(idat, empty.begin(), empty.end());
    EXPECT_EQ(decode_picture(file, "IN").rgba, read_picture(fixture("png-rgb-pil.png")).rgba);

    // One pixel whose data inflate to 4 MB: stb would inflate them all.
    EXPECT_EQ(refusal(png(1, 1, 8, 0, Bytes(4 << 20, 0))),
              "IN: a damaged PNG (compressed data that inflate to more than twice the picture)");

    // 30000 x 4000 with a few bytes of data; a tRNS longer than the PLTE
    // (which the widened palette would otherwise let through).
    const std::string claimed = refusal(png(30000, 4000, 8, 2, {0, 0, 0, 0}));
    EXPECT_EQ(claimed.rfind("IN: a damaged PNG (a 30000 x 4000 picture in ", 0), 0u) << claimed;
    EXPECT_EQ(refusal(png(1, 1, 8, 3, {0, 0}, {{"PLTE", {1, 2, 3}}, {"tRNS", {0, 0}}})),
              "IN: a damaged PNG (a tRNS chunk longer than the palette)");
}

// A 13 x 7 24-bit BMP stored top row first (a negative height) reads as
// the same picture stored bottom row first.
TEST(Hostile, TopDownBmpReads)
{
    const Bytes file = read_file(fixture("bmp-rgb-im.bmp"));
    Bytes top_down = file;
    const size_t offset = file[10], stride = 40;
    put16le(top_down, 22, -7);
    top_down[24] = top_down[25] = 0xFF;
    for (size_t y = 0; y < 7; ++y)
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset + (6 - y) * stride), stride,
                    top_down.begin() + static_cast<std::ptrdiff_t>(offset + y * stride));
    EXPECT_EQ(decode_picture(top_down, "IN").rgba, read_picture(fixture("bmp-rgb-im.bmp")).rgba);
}

TEST(Hostile, EachReaderRefusesWhatWouldFaultIt)
{
    // An 8-bit BMP of 2 x 1 with a palette of 2 entries: pixels 1 and 7.
    Bytes small_palette{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0};
    small_palette.resize(62 + 4, 0);
    small_palette[62] = 1;
    small_palette[63] = 7;
    Bytes no_palette = small_palette;
    no_palette[10] = 50;  // the data start inside the header

    const auto cut = [](const char* name, size_t less) {
        Bytes b = read_file(fixture(name));
        b.resize(b.size() - less);
        return b;
    };
    Bytes rle_tga = read_file(fixture("tga-rle-pil.tga"));
    put16le(rle_tga, 12, 30000);
    put16le(rle_tga, 14, 4000);
    Bytes gif = read_file(fixture("gif-pil.gif"));
    put16le(gif, 6, 30000);
    put16le(gif, 8, 4000);
    Bytes pcx = read_file(fixture("pcx-8x3-netpbm.pcx"));
    put16le(pcx, 66, 65535);  // bytes a line
    const std::string long_width = "P5 99999999999 1 255\n";

    const struct {
        Bytes bytes;
        const char* says;
    } cases[] = {
        {small_palette, "IN: a damaged BMP (a pixel of colour 7 past the 2 colours of its palette)"},
        {no_palette, "IN: a damaged BMP (a data offset that leaves no room for the palette)"},
        {cut("bmp-rgb-im.bmp", 45), "IN: a damaged BMP (the picture data end early)"},
        {cut("tga-pil.tga", 30), "IN: a damaged TGA (the picture data end early)"},
        {rle_tga, "IN: a damaged TGA (a 30000 x 4000 picture in 279 bytes of data)"},
        {cut("ppm-netpbm.ppm", 1), "IN: a damaged PNM (the picture data end early)"},
        {Bytes(long_width.begin(), long_width.end()), "IN: a damaged PNM (too long a width)"},
        {gif, "IN: a damaged GIF (a 30000 x 4000 canvas in 1706 bytes)"},
        {pcx, "IN: the picture data end early"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes), c.says);
}

}  // namespace
}  // namespace graflip::picture::test
