/*
 * Composes message text and fits it to where it is shown. The escaping functions share one loop
 * and differ only in which bytes they let through; to_cp437() swaps four characters for single
 * bytes. Nothing is kept between calls.
 */
#include "console/text.h"

#include "format/hex.h"

namespace graflip {

std::string fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size() + 32);
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() &&
                                 (text[i + 1] == 's' || text[i + 1] == 'u');
        // Once the values run out, a further placeholder stays as text; values left over are
        // ignored. An inserted value is not scanned again, so a "%s" inside a name stays.
        if (placeholder && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string size_text(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string list_text(std::span<const std::string> items)
{
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) s += i + 1 == items.size() ? " and " : ", ";
        s += items[i];
    }
    return s;
}

namespace {

// The line with each byte that `shown` refuses written as \xHH.
template <class Shown>
std::string escaped(std::string_view line, Shown shown)
{
    std::string out;
    out.reserve(line.size());
    for (const char ch : line) {
        // As a plain char, a byte such as 0xE9 may be negative and would then fail the test
        // against 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (shown(c)) out += ch;
        else out += "\\x" + hex_digits(c, 2);
    }
    return out;
}

}  // namespace

std::string ascii_line(std::string_view line)
{
    // The line feed is added after escaping, or it would come out as \x0A.
    return escaped(line, [](unsigned char c) { return c >= 0x20 && c < 0x7F; }) + "\n";
}

std::string one_line(std::string_view line)
{
    return escaped(line, [](unsigned char c) { return c >= 0x20 && c != 0x7F; });
}

std::string to_cp437(std::string_view text)
{
    static constexpr struct {
        std::string_view utf8;
        char cp437;
    } blocks[] = {{light_shade, '\xB0'}, {medium_shade, '\xB1'}, {dark_shade, '\xB2'}, {full_block, '\xDB'}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& b : blocks) {
            // substr() stops at the end of the text, so a character cut short there matches
            // nothing and its bytes pass unchanged.
            if (text.substr(i, b.utf8.size()) == b.utf8) {
                out += b.cp437;
                i += b.utf8.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace graflip
