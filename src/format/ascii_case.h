// The case of ASCII letters, as DOS names and extensions have it: only A to
// Z and a to z change, byte by byte, whatever the locale (so a UTF-8 name's
// other bytes stay as they are). Here, below every layer that compares or
// makes a name.
#pragma once

#include <string>
#include <string_view>

namespace graflip {

// The letter in lower case; any other byte as it is.
constexpr char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letter in upper case; any other byte as it is.
constexpr char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with its letters in lower case.
inline std::string ascii_lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// The text with its letters in upper case.
inline std::string ascii_upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

// True when the two are the same but for the case of their letters.
constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

}  // namespace graflip
