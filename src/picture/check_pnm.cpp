// The PNM check: a binary PGM or PPM header read as stb 2.27 reads it
// (stbi__pnm_info), and the samples after it.
//
// What it keeps away from stb:
//  - a number in the header too long for an int: stb multiplies it up by
//    ten a digit and overflows (undefined behaviour);
//  - samples that end early: stb reads them with stbi__getn and does not
//    look at what it answers, so a short file leaves the picture as the
//    allocator left it, handed out as pixels, and a few bytes that claim a
//    huge picture make it allocate that picture whole.
#include <climits>
#include <string>

#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

bool space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// stbi__pnm_skip_whitespace: blanks and # comments, `c` the byte in hand.
void skip_blanks(StbBytes& in, int& c)
{
    for (;;) {
        while (!in.at_end() && space(c)) c = in.get8();
        if (in.at_end() || c != '#') break;
        while (!in.at_end() && c != '\n' && c != '\r') c = in.get8();
    }
}

// stbi__pnm_getinteger, but false where stb's int would overflow.
bool number(StbBytes& in, int& c, int& value)
{
    value = 0;
    while (!in.at_end() && c >= '0' && c <= '9') {
        if (value > (INT_MAX - (c - '0')) / 10) return false;
        value = value * 10 + (c - '0');
        c = in.get8();
    }
    return true;
}

std::string walk(std::span<const uint8_t> bytes)
{
    StbBytes in(bytes);
    in.get8();
    const int channels = in.get8() == '6' ? 3 : 1;
    int c = in.get8();
    int width = 0, height = 0, most = 0;
    skip_blanks(in, c);
    if (!number(in, c, width)) return "too long a width";
    skip_blanks(in, c);
    if (!number(in, c, height)) return "too long a height";
    skip_blanks(in, c);
    if (!number(in, c, most)) return "too long a largest value";
    if (most > 65535) return {};  // stb refuses it
    const uint64_t samples = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(channels);
    if (samples * (most > 255 ? 2 : 1) > in.left()) return "the picture data end early";
    return {};
}

}  // namespace

std::string check_pnm(std::span<const uint8_t> bytes)
{
    const std::string why = walk(bytes);
    return why.empty() ? why : "a damaged PNM (" + why + ")";
}

}  // namespace graflip::picture
