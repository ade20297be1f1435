/*
 * Builds the parts of a PCX file as byte strings, which a test joins: header, packed picture data
 * and colour table. The fields are written as given, without checks, so a test can also make a
 * header that contradicts itself.
 */
#include "support/pcx_builder.h"

#include "support/bytes.h"

namespace graflip::test {

namespace {
void put_word(std::string& s, size_t at, int16_t v)
{
    s.replace(at, 2, word_bytes(static_cast<uint16_t>(v)));
}
}  // namespace

PcxFields PcxFields::colours_16(int width, int height)
{
    PcxFields f;
    // The corners are inclusive: a width of 640 ends at column 639.
    f.xmax = static_cast<int16_t>(width - 1);
    f.ymax = static_cast<int16_t>(height - 1);
    // One bit a pixel in each plane, rounded up to whole bytes: 9 pixels take 2.
    f.bytes_per_line = static_cast<int16_t>((width + 7) / 8);
    return f;
}

PcxFields PcxFields::colours_256(int width, int height)
{
    PcxFields f;
    f.bits_per_pixel = 8;
    f.nplanes = 1;
    f.xmax = static_cast<int16_t>(width - 1);
    f.ymax = static_cast<int16_t>(height - 1);
    f.bytes_per_line = static_cast<int16_t>(width);
    return f;
}

std::string pcx_header(const PcxFields& f)
{
    // Bytes that no field covers stay zero.
    std::string h(128, '\0');
    h[0] = static_cast<char>(f.manufacturer);
    h[1] = static_cast<char>(f.version);
    h[2] = static_cast<char>(f.encoding);
    h[3] = static_cast<char>(f.bits_per_pixel);
    put_word(h, 4, f.xmin);
    put_word(h, 6, f.ymin);
    put_word(h, 8, f.xmax);
    put_word(h, 10, f.ymax);
    for (size_t i = 0; i < 48; ++i) h[16 + i] = static_cast<char>(f.colormap[i]);
    h[65] = static_cast<char>(f.nplanes);
    put_word(h, 66, f.bytes_per_line);
    return h;
}

std::string rle_encode(std::string_view raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        // The count has six bits, so a run stops at 63: 70 equal bytes become runs of 63 and 7.
        // Rows are unknown here, so a run may cross from one into the next.
        size_t n = 1;
        while (i + n < raw.size() && n < 63 && raw[i + n] == raw[i]) ++n;
        const auto b = static_cast<unsigned char>(raw[i]);
        // A byte with both top bits set would read as a count, so a single 0xC5 is written as C1
        // C5.
        if (n > 1 || b >= 0xC0) {
            out += static_cast<char>(0xC0 | n);
            out += raw[i];
        } else {
            out += raw[i];
        }
        i += n;
    }
    return out;
}

std::string colour_table(const std::array<uint8_t, 768>& table)
{
    std::string s(1, '\x0C');
    for (const uint8_t c : table) s += static_cast<char>(c);
    return s;
}

std::string literal_bytes(size_t n, int first)
{
    std::string s;
    // Counting wraps to 0 at 192: from 190 it goes 190, 191, 0, 1.
    for (size_t i = 0; i < n; ++i) s += static_cast<char>((first + static_cast<int>(i)) % 0xC0);
    return s;
}

}  // namespace graflip::test
