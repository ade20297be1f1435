/*
 * Runs the sprite program in-process and takes its output apart again for the checks. A saved file
 * goes from bytes_of() through bsave_data(), which strips the header, to decode_array(), which
 * turns one array of that data into colour numbers. Those last two report malformed input as text,
 * so that a test can show what was wrong. The functions share no state.
 */
#include "support.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "sprites/sprites.h"

namespace graflip::sprites::test {

Ran sprites(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"graflip-sprites"};
    all.insert(all.end(), args.begin(), args.end());
    // The views point into the strings of `all`, so `all` must be complete before this line and
    // outlive the run.
    const std::vector<std::string_view> views(all.begin(), all.end());
    std::ostringstream out, err;
    const int status = sprites_run(views, out, err).status;
    return {status, out.str(), err.str()};
}

std::vector<uint8_t> bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Decoded decode_array(const ScreenMode& mode, const std::vector<uint8_t>& data, size_t element)
{
    Decoded d;
    // An element is a 16-bit word: element 3 starts at byte 6.
    const size_t at = 2 * element;
    const auto word = [&](size_t i) { return data[at + i] | data[at + i + 1] << 8; };
    // The four bytes of width and height must be there before word() reads them, as it checks no
    // bounds itself.
    if (at + 4 > data.size()) {
        d.fault = "no array at element " + std::to_string(element);
        return d;
    }
    const unsigned bits = mode.bits_per_pixel;
    d.width = static_cast<int>(word(0) / bits);
    d.height = word(2);
    // Decoding goes on after this fault with the width rounded down: 7 bits at 2 bits a pixel give
    // 3 pixels.
    if (word(0) % bits != 0) d.fault = "a width in bits that is not a whole number of pixels";
    // Each plane's part of a row fills whole bytes: 5 pixels at 2 bits are 10 bits, so 2 bytes.
    // The planes of one row lie one after the other before the next row starts.
    const size_t plane_row = (static_cast<size_t>(d.width) * bits + 7) / 8;
    const size_t row = mode.planes * plane_row;
    const size_t size = 4 + row * static_cast<size_t>(d.height);
    d.bytes = size + size % 2;
    if (at + d.bytes > data.size()) {
        d.fault = "the array at element " + std::to_string(element) + " runs past the data";
        return d;
    }
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* r = data.data() + at + 4 + static_cast<size_t>(y) * row;
        for (int x = 0; x < d.width; ++x) {
            // The pixel's bits in each plane, the leftmost pixel in the top bits.
            const size_t bit = static_cast<size_t>(x) * bits;
            unsigned v = 0;
            for (size_t p = 0; p < mode.planes; ++p) {
                // At 2 bits a pixel, x = 5 starts at bit 10: byte 1, shifted right by 8 - 2 - 2 =
                // 4, then masked with 3.
                const unsigned in_plane = (r[p * plane_row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                v |= in_plane << (p * bits);
            }
            d.values.push_back(static_cast<uint8_t>(v));
        }
    }
    return d;
}

std::vector<uint8_t> bsave_data(const std::vector<uint8_t>& file, std::string& why)
{
    // The size test comes first, so that the seven header bytes can be read.
    if (file.size() < 7 || file[0] != 0xFD || file[1] != 0x00 || file[2] != 0xA0 || file[3] != 0 || file[4] != 0) {
        why = "not a BSAVE file of A000:0000";
        return {};
    }
    const size_t length = file[5] | file[6] << 8;
    if (length != file.size() - 7 || length % 2 != 0) {
        why = "a length of " + std::to_string(length) + " for " + std::to_string(file.size() - 7) + " bytes";
        return {};
    }
    return {file.begin() + 7, file.end()};
}

std::vector<Dac> palette_of(const std::string& path)
{
    const std::vector<uint8_t> b = bytes_of(path);
    std::string fault;
    return parse_palette_file(b, fault);
}

std::map<std::string, long> consts_of(const std::string& program)
{
    std::map<std::string, long> out;
    const std::regex one(R"(\b((?:SPR|FRM)[0-9A-Z]*) = ([0-9]+))");
    std::istringstream lines(program);
    for (std::string line; std::getline(lines, line);) {
        // One CONST line may hold several names, and each match is kept; a name met again takes
        // the later value.
        if (line.rfind("CONST ", 0) != 0) continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), one); m != std::sregex_iterator(); ++m)
            out[(*m)[1]] = std::stol((*m)[2]);
    }
    return out;
}

picture::Picture blank(int w, int h)
{
    return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0)};
}

void set_pixel(picture::Picture& p, int x, int y, std::array<uint8_t, 4> rgba)
{
    // Pixels lie row by row, 4 bytes each: in a picture 10 wide, (3, 2) starts at byte 92. The
    // caller keeps x and y inside the picture.
    uint8_t* at = p.rgba.data() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x));
    for (size_t i = 0; i < 4; ++i) at[i] = rgba[i];
}

Dac level_of(const uint8_t* rgba)
{
    return {dac_level(rgba[0]), dac_level(rgba[1]), dac_level(rgba[2])};
}

}  // namespace graflip::sprites::test
