/*
 * Runs preview_run inside the test process with string streams for its output, and builds its
 * input files as strings. Tests write those strings to a folder, run the program on them and
 * compare the PNG's palette with shown_colours, which works from the same palette bytes.
 */
#include "preview_support.h"

#include <sstream>

#include "preview/preview.h"
#include "support/bytes.h"

namespace graflip::test {

Previewed run_preview(const std::vector<std::string>& args)
{
    std::vector<std::string_view> views = {"graflip-preview"};
    views.insert(views.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int status = preview::preview_run(views, out, err).status;
    return {status, out.str(), err.str()};
}

std::string bsave(uint16_t length, std::string_view bytes, uint8_t marker, uint16_t segment,
                  uint16_t offset)
{
    return static_cast<char>(marker) + word_bytes(segment) + word_bytes(offset) + word_bytes(length) +
           std::string(bytes);
}

std::string counting_bytes(size_t count)
{
    std::string s(count, '\0');
    for (size_t j = 0; j < count; ++j) s[j] = static_cast<char>(j % 255 + 1);
    return s;
}

std::string numbering_palette(int colours)
{
    // The first byte is the count less one, so 256 colours still fit: 255.
    std::string s(1, static_cast<char>(colours - 1));
    for (int i = 0; i < colours; ++i) {
        s += static_cast<char>(i % 64);
        s += static_cast<char>(i / 64);
        s += static_cast<char>(63);
    }
    return s;
}

std::vector<std::array<uint8_t, 3>> shown_colours(const std::string& palette_file)
{
    std::vector<std::array<uint8_t, 3>> colours;
    // Starts past the count byte; an incomplete last triple is dropped.
    for (size_t at = 1; at + 3 <= palette_file.size(); at += 3) {
        std::array<uint8_t, 3> c{};
        for (size_t k = 0; k < 3; ++k) {
            const auto v = static_cast<uint8_t>(palette_file[at + k] & 63);
            // Level 32 becomes 128 | 2 = 130.
            c[k] = static_cast<uint8_t>(v << 2 | v >> 4);
        }
        colours.push_back(c);
    }
    return colours;
}

}  // namespace graflip::test
